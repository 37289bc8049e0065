#pragma once

#include <cstdio>
#include <optional>

// Answers what the window program's arguments ask for before the toolkit
// starts, so that --help and --version need no display. Returns the exit
// status when the program should end at once (the answer or one line saying
// what is wrong has been written), or nullopt to open the window.
std::optional<int> answerCommandLine(int argc, char** argv, std::FILE* out, std::FILE* err);
