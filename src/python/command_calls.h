#pragma once

// The module's functions that run a command of the command line in-process: table(), design()
// and bolt_design(), their keywords as the command's options and its JSON as the result.

#include <optional>

#include "python/module_support.h"

namespace orvanta {

py::dict Table(const py::kwargs& options);
py::object Design(const std::optional<PyGroup>& group, const py::kwargs& options);
py::object BoltDesign(const std::optional<PyBoltGroup>& group, const py::kwargs& options);

}  // namespace orvanta
