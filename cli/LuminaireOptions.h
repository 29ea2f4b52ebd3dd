#pragma once
// The options that describe the luminaire (--luminaire, --manufacturer,
// --lamp, --watts), shared by the modes that write them.

#include <iosfwd>
#include <map>
#include <optional>
#include <string>

#include "model/LuminaireInfo.h"

// The value of option `name`, or "" when it was not given.
std::string OptionValue(const std::map<std::string, std::string>& options, const std::string& name);

// The luminaire the options describe; nothing, with the problem written to
// `err`, when --watts cannot be taken.
std::optional<LuminaireInfo> LuminaireOfOptions(const std::map<std::string, std::string>& options,
                                                std::ostream& err);
