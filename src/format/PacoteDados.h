#pragma once
// The client-dataset XML form ("data packets") of the court's reference tables
// and of the system's own small tables: a DATAPACKET root, the field list in
// METADATA/FIELDS and one ROW element per record under ROWDATA, each field an
// attribute of its ROW.
#include <QHash>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace vestra::format {

struct PacoteDados {
    // Field names in the order of METADATA (as written; attributes of a ROW are
    // looked up by these names, exactly).
    std::vector<QString> campos;
    // One map per ROW: attribute name -> value. A field missing from a ROW is
    // absent from its map (a NULL of the dataset).
    std::vector<QHash<QString, QString>> linhas;
};

// Reads a data packet. Nothing when the file is missing, cannot be opened or
// is not a well-formed data packet with its ROWDATA.
std::optional<PacoteDados> lerPacoteDados(const QString& path);

// Writes a data packet (the demo's auxiliary files, the tests): fields as
// (name, dataset type such as "i4" or "string"), rows as values in field order
// (an empty value is written as an absent attribute). Written through a
// temporary file renamed over the old one. False when it could not be written.
bool gravarPacoteDados(const QString& path, const std::vector<std::pair<QString, QString>>& campos,
                       const std::vector<std::vector<QString>>& linhas);

} // namespace vestra::format
