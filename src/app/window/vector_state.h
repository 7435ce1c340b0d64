#pragma once

namespace orvanta::app {

// Marks the upper halves of the processor's 256-bit vector registers as unused, on x86
// processors that have them; does nothing elsewhere.
//
// Library code that runs while the window serves its events (painting, text layout, string
// conversion) may leave those halves in use. The solver is compiled for plain SSE2, and on
// current x86 processors every SSE instruction then pays a merge penalty until the state is
// cleared: a search in the window ran a third to four fifths slower than on the command line.
void ClearUpperVectorState();

}  // namespace orvanta::app
