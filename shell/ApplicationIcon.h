#pragma once
// The application's icon, decoded from its PNG each time a window asks for
// it and kept by no one: a window sets its icon once (the window system
// takes a copy of the pixels), so a decoded 256 x 256 picture held for the
// program's whole life would only cost memory (a quarter of a megabyte).

#include <QIcon>
#include <QString>

// An icon whose one picture is the PNG file `fileName` (a resource path
// such as ":/project1/project1.png" or a file), at its own size. Asked for
// a smaller size it gives the picture scaled down smoothly, its aspect
// kept, as an icon made from the decoded picture does; never larger than
// the picture. Every mode and state show the picture as it is. A file that
// cannot be read gives null pixmaps.
QIcon PngIconDecodedOnDemand(const QString& fileName);
