#pragma once
// The lamp sets of a EULUMDAT file come in one of two layouts. The format's
// own description lists them field by field: the numbers of lamps of all
// sets, then all their types, fluxes, colours, colour rendering groups and
// wattages. Real files and other libraries list them set by set: the
// number, type, flux, colour, colour rendering and wattage of the first
// set, then those of the next. One set is the same in both.

#include <string_view>
#include <vector>

// Whether the `sets` lamp sets whose lines begin at lines[first] are
// written set by set: true where only that layout puts numbers on the lines
// that must hold them (the numbers of lamps, fluxes and wattages); false
// for one set, for the format's own layout, and where the lines fit both or
// neither.
bool EulumdatSetsBySet(const std::vector<std::string_view>& lines, std::size_t first, int sets);
