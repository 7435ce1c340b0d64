#pragma once

// table(): a table of C computed on the engine's grid from a script's keywords, read by the
// request layer as the command line reads its options.

#include "python/module_support.h"

namespace orvanta {

py::dict Table(const py::object& pattern, const py::object& angle, const py::object& all,
               const py::object& k, const py::object& a, const py::object& L,
               const py::object& method, const py::object& model, const py::object& maxTrials,
               const py::object& elementsPerUnit, const py::object& elementPass,
               const py::object& jobs);

}  // namespace orvanta
