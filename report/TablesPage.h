#pragma once
// The report's second page: the tables of a datasheet (datasheet/
// DatasheetTables.h) and the illuminance on the floor below one luminaire,
// laid out in units of a tenth of a millimetre (kReportPageSize).

#include <QRectF>
#include <QSizeF>

#include "datasheet/DatasheetTables.h"
#include "model/LuminaireInfo.h"
#include "photometric/PhotometricData.h"
#include "report/DiagramPainting.h"

class QPainter;

// The zonal lumens in 10-degree zones over the whole sphere, with the
// cumulative flux and its shares of the luminaire and of the lamps.
inline constexpr QSizeF kFileZonalSize{520, 460};
void PaintFileZonalTable(QPainter& painter, const QRectF& box, const DatasheetTables& tables);

// The floor below one luminaire over +-2.5 h: the isolux lines, each
// labelled with its lux where the label stands on no other, the metres
// along C0 and C90, and the illuminance straight below.
inline constexpr QSizeF kFloorSize{520, 560};
void PaintFloorIlluminance(QPainter& painter, const QRectF& box, const FloorIlluminance& floor);

// The whole second page (without its footer).
void PaintTablesPage(QPainter& painter, const LuminaireInfo& shown, const DiagramData& data,
                     const PhotometricData& subject, const DatasheetTables& tables, const FloorIlluminance& floor);
