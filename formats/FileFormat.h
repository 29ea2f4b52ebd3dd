#pragma once
// The format of a photometric or table file, chosen by the ending of its
// name: the one rule every reader and writer of a named file follows.

#include <string_view>

enum class FileFormat { Lm63, Eulumdat, Table };

// ".ldt" in any case EULUMDAT, ".csv" or ".tsv" in any case a table of angle
// and candela, anything else IES LM-63. ASCII letters are compared without
// case; the user's locale plays no part.
FileFormat FileFormatOfName(std::string_view name);

// The separator a table named `name` is written with: a tab for ".tsv" in
// any case, else a comma.
char TableSeparatorOfName(std::string_view name);
