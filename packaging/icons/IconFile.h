#pragma once
// A Windows icon file (.ico) holding `images`, each stored as PNG (which
// Windows reads in icon files at every size since Vista).
#include <QByteArray>
#include <QImage>
#include <vector>

QByteArray IconFile(const std::vector<QImage>& images);
