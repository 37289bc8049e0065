#pragma once

#include "Puzzle.h"

#include <wx/string.h>

// "Tessoly", followed by the puzzle's name when it has one.
inline wxString windowTitle(const Puzzle& puzzle)
{
    return puzzle.name.empty() ? wxString("Tessoly") : wxString::FromUTF8("Tessoly \u2014 " + puzzle.name);
}
