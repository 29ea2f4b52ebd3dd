#include "cli/LuminaireOptions.h"

#include <ostream>

std::string OptionValue(const std::map<std::string, std::string>& options, const std::string& name) {
  const auto found = options.find(name);
  return found == options.end() ? std::string() : found->second;
}

std::optional<LuminaireInfo> LuminaireOfOptions(const std::map<std::string, std::string>& options,
                                                std::ostream& err) {
  LuminaireInfo info;
  info.luminaire = OptionValue(options, "luminaire");
  info.manufacturer = OptionValue(options, "manufacturer");
  info.lamp = OptionValue(options, "lamp");
  if (!ParseInputWatts(OptionValue(options, "watts"), info.inputWatts)) {
    err << "Project1: --watts takes a number of 0 or more with \".\" as the decimal point, not \""
        << OptionValue(options, "watts") << "\".\n";
    return std::nullopt;
  }
  return info;
}
