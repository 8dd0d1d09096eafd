#pragma once
// Single-byte Windows-1252 text: the settings files and the customer file keep this encoding,
// because their fixed record offsets are byte offsets.
#include <QByteArray>
#include <QString>

namespace orifex {

QString depuis_cp1252(const QByteArray& octets);
// Characters with no Windows-1252 byte become "?".
QByteArray vers_cp1252(const QString& texte);

}  // namespace orifex
