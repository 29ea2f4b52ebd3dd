#pragma once
// --tables: the tables of a luminaire's datasheet (datasheet/DatasheetTables.h)
// for each file, as a datasheet prints them or one JSON object a line.
//   Project1 --tables FILE... [--json] [--height M] [--room L,W,H]
// Each file is read whole and strictly, as --info reads it (a .csv or .tsv
// table as a one-plane file of its curve).

#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "datasheet/DatasheetTables.h"

// The mounting height of --height: a finite number above 0 with "." as the
// decimal point (kDefaultMountingHeightM when the option is not given);
// nothing, with the problem written to `err`, otherwise.
std::optional<double> MountingHeightOfOptions(const std::map<std::string, std::string>& options, std::ostream& err);

// The room of --room L,W,H (metres, each a finite number above 0, the
// height above the work plane of 0.8 m), with Room's other values and one
// luminaire; nothing, with the problem written to `err`, for anything else.
std::optional<Room> RoomOfOption(const std::string& value, std::ostream& err);

// The JSON object of one file's tables, on one line: "file", "flux_lm",
// "downward_flux_lm", "upward_flux_lm", "lamp_flux_lm" (null for absolute
// photometry), "input_watts", "efficacy_lm_per_w" (null without watts),
// "lor", "dlor", "ulor" (percent), "cie_flux_code" (five whole numbers),
// "zonal_lumens" (eighteen {"from_deg", "to_deg", "lm", "cumulative_lm",
// "cumulative_percent"}, the share of the luminaire's flux),
// "luminance_table" ({"gamma_deg", "c0", "c90"} in cd/m2, or null when no
// opening is given), "cu_table" ({"rc", "rw", "rcr", "values"}: values[i]
// the row of rcr[i], one column a reflectance pair rc[j]/rw[j], percent),
// "spacing_criterion" ({"c0", "c90", "diagonal"}, two decimals, null where
// there is none), "height_m" and "nadir_lux"; "room" ({"length_m",
// "width_m", "height_m", "work_plane_m", "rcr", "cu_percent", "average_lux"}) with
// a room.
std::string TablesJsonLine(const std::string& fileName, const DatasheetTables& tables, double heightM,
                           double nadirLux, const std::optional<Room>& room, const RoomResult& roomResult);

// The same for people, as a datasheet prints it.
std::string TablesBlock(const std::string& fileName, const DatasheetTables& tables, double heightM, double nadirLux,
                        const std::optional<Room>& room, const RoomResult& roomResult);

// Runs --tables: 0 when every file was printed, 1 when one failed (its
// message on `err`), 2 for a bad --height or --room.
int PrintTables(const std::vector<std::string>& files, const std::map<std::string, std::string>& options,
                std::ostream& out, std::ostream& err);
