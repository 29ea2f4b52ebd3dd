#pragma once
// The whole data of a distribution made ready for a file: the luminaire's
// fields put in, every value scaled to a figure, and the bytes of an export.

#include <string>
#include <string_view>

#include "formats/ExportFormats.h"
#include "model/LuminaireInfo.h"
#include "photometric/PhotometricData.h"

// The luminaire's fields that `info` gives (those not empty, the watts when
// given) put in place of the data's own: a EULUMDAT header's fields, else
// the LM-63 keywords [LUMINAIRE], [MANUFAC] and [LAMP], each as one line.
void ApplyLuminaireInfo(PhotometricData& data, const LuminaireInfo& info);

// The figure a scaling of the whole data sets.
enum class WholeFigure { Flux, Peak };

// `data` with every candela value multiplied so that its own flux (the
// whole sphere, ComputeFileFigures) or its peak is `value`. Throws
// ScalingError (model/Scaling.h), with nothing changed, when the data emit
// no light or when a value would leave the range of a double (a normal
// number becoming subnormal, 0 or infinite).
PhotometricData ScaledWhole(const PhotometricData& data, WholeFigure figure, double value);

// The bytes of the export of `data` in `format` (LM-63-2002 or EULUMDAT;
// std::invalid_argument for the Save layout, which holds a curve): its
// planes reduced to the symmetry its values have (Reduce,
// photometric/Transforms.h), the luminaire's fields of `info` put in, and a distribution without keywords
// (the tool's own drawn curve or Save layout) given the keywords that the
// export of a drawn curve writes, dated `date`. `fileName` is the name
// the file is written under (EULUMDAT records it).
std::string FormatWholeExport(const PhotometricData& data, ExportFormat format, const LuminaireInfo& info,
                              const IssueDate& date, std::string_view fileName);
