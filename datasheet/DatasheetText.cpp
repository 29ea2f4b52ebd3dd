#include "datasheet/DatasheetText.h"

std::string DatasheetNumber(double, int) { return "n/a"; }
