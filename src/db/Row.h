#pragma once
#include "db/Decimal.h"
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <memory>
#include <vector>

namespace vestra::db {

// Firebird column kinds as the layer reports them.
enum class ColumnType { Text, SmallInt, Integer, BigInt, Numeric, Float, Double, Date, Time, Timestamp, Boolean, Blob, TextBlob, Other };

struct Column {
    QString name;       // alias, upper case as Firebird gives it
    ColumnType type = ColumnType::Other;
    int scale = 0;      // digits after the point for Numeric
    int length = 0;     // bytes for Text
    bool fixedLength = false; // CHAR: padding kept
};

// One fetched row. Getters take a column index or a column name (matched
// without regard to case). `text()` renders the value the way the original data
// layer did on Brazilian settings: decimal comma with no thousands separator,
// dd/mm/yyyy dates, time omitted at midnight, NULL as empty text, CHAR padding kept.
class Row {
public:
    int columnCount() const { return int(m_columns->size()); }
    const Column& column(int i) const { return (*m_columns)[size_t(i)]; }
    int indexOf(const QString& name) const;      // -1 when absent
    bool hasColumn(const QString& name) const { return indexOf(name) >= 0; }

    bool isNull(int i) const;
    bool isNull(const QString& name) const { return isNull(need(name)); }

    QString text(int i) const;
    QString text(const QString& name) const { return text(need(name)); }
    qint64 toInt64(int i) const;
    qint64 toInt64(const QString& name) const { return toInt64(need(name)); }
    int toInt(int i) const { return int(toInt64(i)); }
    int toInt(const QString& name) const { return int(toInt64(name)); }
    Decimal decimal(int i) const;
    Decimal decimal(const QString& name) const { return decimal(need(name)); }
    double toDouble(int i) const;
    double toDouble(const QString& name) const { return toDouble(need(name)); }
    QDate date(int i) const;
    QDate date(const QString& name) const { return date(need(name)); }
    QDateTime timestamp(int i) const;
    QDateTime timestamp(const QString& name) const { return timestamp(need(name)); }
    QTime time(int i) const;
    QTime time(const QString& name) const { return time(need(name)); }
    QByteArray bytes(int i) const;  // raw blob or text bytes
    QByteArray bytes(const QString& name) const { return bytes(need(name)); }
    QVariant value(int i) const;    // typed, Decimal for Numeric, null QVariant for NULL
    QVariant value(const QString& name) const { return value(need(name)); }

    // Internal: the cursor fills these.
    struct Cell {
        bool null = true;
        QVariant v;
    };
    std::shared_ptr<const std::vector<Column>> m_columns;
    std::vector<Cell> m_cells;

private:
    int need(const QString& name) const; // throws DbError when absent
};

} // namespace vestra::db
