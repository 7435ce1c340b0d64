#pragma once

namespace orvanta {

// True when the standard error stream is an interactive terminal (not a file or a pipe).
bool StandardErrorIsTerminal();

}  // namespace orvanta
