/*
 * Wraps the Firebird statement, cursor and blob interfaces behind QVariant values. The constructor
 * prepares the SQL once, records each output column's layout and type, and sizes one output
 * buffer. execute and open call bind, which builds a fresh input message from that call's
 * parameters. Output rows are decoded from the shared buffer by fillRow: execute decodes into the
 * returned row, while a Cursor decodes each fetched row. A Cursor holds a raw pointer to the
 * statement's Impl and uses its buffer, so the statement must outlive every cursor it opens.
 */
#include "db/Statement.h"

#include "db/Attachment.h"
#include "db/Client.h"
#include "db/DbError.h"
#include "db/Transaction.h"
#include "db/Win1252.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <cstring>

using namespace Firebird;

namespace vestra::db {

namespace {

// Layout of one output column, copied from the output metadata. The offsets point into
// Impl::outBuf.
struct OutField {
    unsigned type = 0;
    int subType = 0;
    int scale = 0;
    unsigned length = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
    unsigned charset = 0;
};

// A negative scale marks a fixed-point number stored as an integer, so NUMERIC(15,2) arrives as
// SQL_INT64 with scale -2 and maps to Numeric. Blob subtype 1 is text.
ColumnType columnTypeOf(unsigned type, int subType, int scale)
{
    switch (type) {
    case SQL_TEXT:
    case SQL_VARYING:
        return ColumnType::Text;
    case SQL_SHORT:
        return scale < 0 ? ColumnType::Numeric : ColumnType::SmallInt;
    case SQL_LONG:
        return scale < 0 ? ColumnType::Numeric : ColumnType::Integer;
    case SQL_INT64:
        return scale < 0 ? ColumnType::Numeric : ColumnType::BigInt;
    case SQL_FLOAT:
        return ColumnType::Float;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return ColumnType::Double;
    case SQL_TYPE_DATE:
        return ColumnType::Date;
    case SQL_TYPE_TIME:
        return ColumnType::Time;
    case SQL_TIMESTAMP:
        return ColumnType::Timestamp;
    case SQL_BOOLEAN:
        return ColumnType::Boolean;
    case SQL_BLOB:
        return subType == 1 ? ColumnType::TextBlob : ColumnType::Blob;
    default:
        return ColumnType::Other;
    }
}

// Reads the whole blob into memory in buffer-sized pieces. RESULT_SEGMENT means the current
// segment was longer than the buffer and more remains. Any other result ends the loop.
QByteArray readBlob(IAttachment* att, ITransaction* tra, ISC_QUAD id)
{
    Status st;
    IBlob* blob = att->openBlob(&st, tra, &id, 0, nullptr);
    QByteArray data;
    char buf[32768];
    for (;;) {
        unsigned got = 0;
        const int rc = blob->getSegment(&st, sizeof(buf), buf, &got);
        if (rc == IStatus::RESULT_OK || rc == IStatus::RESULT_SEGMENT)
            data.append(buf, int(got));
        else
            break;
    }
    blob->close(&st);
    return data;
}

// Writes data in segments of at most 32000 bytes and returns the new blob's id, which is placed
// into the message. Empty data produces an empty blob.
ISC_QUAD writeBlob(IAttachment* att, ITransaction* tra, const QByteArray& data)
{
    Status st;
    ISC_QUAD id;
    IBlob* blob = att->createBlob(&st, tra, &id, 0, nullptr);
    const int chunk = 32000;
    for (int pos = 0; pos < data.size(); pos += chunk) {
        const int n = std::min(chunk, int(data.size()) - pos);
        blob->putSegment(&st, unsigned(n), data.constData() + pos);
    }
    blob->close(&st);
    return id;
}

} // namespace

// All state for one prepared statement. columns is shared with every Row filled from it, so rows
// keep their column list after the statement is gone. outBuf is reused by each execute and fetch.
struct Statement::Impl {
    Attachment* att = nullptr;
    IStatement* stmt = nullptr;
    IMessageMetadata* inMeta = nullptr;
    IMessageMetadata* outMeta = nullptr;
    unsigned type = 0;
    std::vector<OutField> fields;
    std::shared_ptr<std::vector<Column>> columns = std::make_shared<std::vector<Column>>();
    std::vector<unsigned char> outBuf;

    // free() releases the statement on the server and the interface together. If it throws,
    // release() drops only the local reference, so the destructor itself never throws.
    ~Impl()
    {
        if (inMeta)
            inMeta->release();
        if (outMeta)
            outMeta->release();
        if (stmt) {
            try {
                Status st;
                stmt->free(&st);
            } catch (...) {
                stmt->release();
            }
        }
    }

    // Builds the input message: each value's own type is declared so that the
    // server converts it to the parameter's type exactly (Decimal as a scaled
    // integer, text as WIN1252 bytes).
    void bind(ITransaction* tra, const QVariantList& params, IMessageMetadata*& meta, std::vector<unsigned char>& buf)
    {
        // The count check runs first, so a wrong number of values fails before anything is sent.
        Status st;
        const unsigned n = inMeta->getCount(&st);
        if (unsigned(params.size()) != n)
            throw DbError(QStringLiteral("Número de parâmetros incorreto: esperados %1, recebidos %2").arg(n).arg(params.size()));
        // A statement without '?' sends no input message.
        if (n == 0) {
            meta = nullptr;
            buf.clear();
            return;
        }
        IMetadataBuilder* b = inMeta->getBuilder(&st);
        std::vector<QByteArray> encoded(n);
        for (unsigned i = 0; i < n; ++i) {
            const QVariant& v = params[int(i)];
            // Clearing the low bit strips the nullable flag. Adding 1 back marks every declared
            // parameter nullable, so the second pass can send NULL.
            const unsigned described = inMeta->getType(&st, i) & ~1u;
            const bool describedText = described == SQL_TEXT || described == SQL_VARYING;
            if (v.isNull() || !v.isValid()) {
                // A bare '?' the server could not type (for example "? IS NULL") is declared as a
                // one-byte VARCHAR.
                if (described == SQL_NULL) {
                    b->setType(&st, i, SQL_VARYING + 1);
                    b->setLength(&st, i, 1);
                } else {
                    b->setType(&st, i, described + 1);
                }
                continue;
            }
            const int t = v.typeId();
            // Text or bytes for a blob parameter are kept in encoded. The blob is written in the
            // second pass, once the transaction is known to hold it.
            if (described == SQL_BLOB && (t == QMetaType::QString || t == QMetaType::QByteArray)) {
                b->setType(&st, i, SQL_BLOB + 1);
                encoded[i] = t == QMetaType::QString ? win1252::encode(v.toString()) : v.toByteArray();
                continue;
            }
            // The scale is negated: Decimal{units 12345, scale 2} is declared as INT64 with scale
            // -2, and the server reads it as 123.45.
            if (t == qMetaTypeId<Decimal>()) {
                b->setType(&st, i, SQL_INT64 + 1);
                b->setScale(&st, i, -v.value<Decimal>().scale);
                b->setLength(&st, i, sizeof(ISC_INT64));
            } else if (t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt || t == QMetaType::Short || t == QMetaType::Long) {
                b->setType(&st, i, SQL_INT64 + 1);
                b->setScale(&st, i, 0);
                b->setLength(&st, i, sizeof(ISC_INT64));
            } else if (t == QMetaType::Double || t == QMetaType::Float) {
                b->setType(&st, i, SQL_DOUBLE + 1);
                b->setScale(&st, i, 0);
                b->setLength(&st, i, sizeof(double));
            } else if (t == QMetaType::QDate) {
                b->setType(&st, i, SQL_TYPE_DATE + 1);
                b->setLength(&st, i, sizeof(ISC_DATE));
            } else if (t == QMetaType::QDateTime) {
                b->setType(&st, i, SQL_TIMESTAMP + 1);
                b->setLength(&st, i, sizeof(ISC_TIMESTAMP));
            } else if (t == QMetaType::QTime) {
                b->setType(&st, i, SQL_TYPE_TIME + 1);
                b->setLength(&st, i, sizeof(ISC_TIME));
            } else if (t == QMetaType::Bool) {
                b->setType(&st, i, SQL_BOOLEAN + 1);
                b->setLength(&st, i, 1);
            } else {
                // Any other type is sent as text. The length is at least 1, so an empty string
                // still declares a valid VARCHAR.
                encoded[i] = t == QMetaType::QByteArray ? v.toByteArray() : win1252::encode(v.toString());
                b->setType(&st, i, SQL_VARYING + 1);
                b->setLength(&st, i, std::max<unsigned>(1, unsigned(encoded[i].size())));
                if (!describedText)
                    b->setCharSet(&st, i, 53); // WIN1252: the server converts text to the parameter's type
            }
        }
        meta = b->getMetadata(&st);
        b->release();
        // The buffer is zeroed and sized by the built message. Offsets and null offsets come from
        // that metadata, not from inMeta.
        buf.assign(meta->getMessageLength(&st), 0);
        IUtil* util = Client::instance().util();
        for (unsigned i = 0; i < n; ++i) {
            const QVariant& v = params[int(i)];
            unsigned char* field = buf.data() + meta->getOffset(&st, i);
            short* nullFlag = reinterpret_cast<short*>(buf.data() + meta->getNullOffset(&st, i));
            if (v.isNull() || !v.isValid()) {
                *nullFlag = -1;
                continue;
            }
            *nullFlag = 0;
            const unsigned type = meta->getType(&st, i) & ~1u;
            switch (type) {
            case SQL_INT64: {
                ISC_INT64 value = 0;
                if (v.typeId() == qMetaTypeId<Decimal>())
                    value = v.value<Decimal>().units;
                else
                    value = v.toLongLong();
                std::memcpy(field, &value, sizeof(value));
                break;
            }
            case SQL_DOUBLE: {
                const double d = v.toDouble();
                std::memcpy(field, &d, sizeof(d));
                break;
            }
            case SQL_TYPE_DATE: {
                const QDate d = v.toDate();
                const ISC_DATE date = util->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
                std::memcpy(field, &date, sizeof(date));
                break;
            }
            case SQL_TIMESTAMP: {
                const QDateTime dt = v.toDateTime();
                ISC_TIMESTAMP ts;
                ts.timestamp_date = util->encodeDate(unsigned(dt.date().year()), unsigned(dt.date().month()), unsigned(dt.date().day()));
                // Firebird time fractions are in tenths of a millisecond, so 250 ms becomes 2500.
                // The date and time are taken as given, with no time-zone conversion.
                ts.timestamp_time = util->encodeTime(unsigned(dt.time().hour()), unsigned(dt.time().minute()), unsigned(dt.time().second()), unsigned(dt.time().msec() * 10));
                std::memcpy(field, &ts, sizeof(ts));
                break;
            }
            case SQL_TYPE_TIME: {
                const QTime tm = v.toTime();
                const ISC_TIME t = util->encodeTime(unsigned(tm.hour()), unsigned(tm.minute()), unsigned(tm.second()), unsigned(tm.msec() * 10));
                std::memcpy(field, &t, sizeof(t));
                break;
            }
            case SQL_BOOLEAN:
                *field = v.toBool() ? 1 : 0;
                break;
            case SQL_BLOB: {
                // The blob is created in the same transaction as the statement, before execute
                // runs.
                const ISC_QUAD id = writeBlob(att->handle(), tra, encoded[i]);
                std::memcpy(field, &id, sizeof(id));
                break;
            }
            case SQL_VARYING: {
                // A VARYING field is a two-byte length followed by the bytes.
                const unsigned short len = static_cast<unsigned short>(encoded[i].size());
                std::memcpy(field, &len, sizeof(len));
                std::memcpy(field + sizeof(len), encoded[i].constData(), len);
                break;
            }
            default:
                break;
            }
        }
    }

    void fillRow(Row& row, const unsigned char* buf, ITransaction* tra)
    {
        IUtil* util = Client::instance().util();
        // Assigning the shared column list lets the row name its cells without copying the
        // metadata.
        row.m_columns = columns;
        row.m_cells.resize(fields.size());
        for (size_t i = 0; i < fields.size(); ++i) {
            const OutField& f = fields[i];
            Row::Cell& cell = row.m_cells[i];
            // Any nonzero indicator means NULL, and the cell's value is cleared.
            cell.null = *reinterpret_cast<const short*>(buf + f.nullOffset) != 0;
            if (cell.null) {
                cell.v = QVariant();
                continue;
            }
            const unsigned char* p = buf + f.offset;
            switch (f.type) {
            case SQL_TEXT:
                // CHAR columns are decoded at their full declared length, so trailing padding is
                // kept.
                cell.v = win1252::decode(QByteArray(reinterpret_cast<const char*>(p), int(f.length)));
                break;
            case SQL_VARYING: {
                unsigned short len;
                std::memcpy(&len, p, sizeof(len));
                cell.v = win1252::decode(QByteArray(reinterpret_cast<const char*>(p + 2), len));
                break;
            }
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64: {
                qint64 value = 0;
                if (f.type == SQL_SHORT) {
                    short s;
                    std::memcpy(&s, p, sizeof(s));
                    value = s;
                } else if (f.type == SQL_LONG) {
                    ISC_LONG l;
                    std::memcpy(&l, p, sizeof(l));
                    value = l;
                } else {
                    std::memcpy(&value, p, sizeof(value));
                }
                // A negative scale yields Decimal: 12345 with scale -2 becomes Decimal{12345, 2}.
                // A positive scale multiplies the value by Decimal::pow10(scale).
                if (f.scale < 0)
                    cell.v = QVariant::fromValue(Decimal{value, -f.scale});
                else if (f.scale > 0)
                    cell.v = QVariant::fromValue(value * Decimal::pow10(f.scale));
                else
                    cell.v = QVariant::fromValue(value);
                break;
            }
            case SQL_FLOAT: {
                float fl;
                std::memcpy(&fl, p, sizeof(fl));
                cell.v = double(fl);
                break;
            }
            case SQL_DOUBLE:
            case SQL_D_FLOAT: {
                double d;
                std::memcpy(&d, p, sizeof(d));
                cell.v = d;
                break;
            }
            case SQL_TYPE_DATE: {
                ISC_DATE date;
                std::memcpy(&date, p, sizeof(date));
                unsigned y, m, d;
                util->decodeDate(date, &y, &m, &d);
                cell.v = QDate(int(y), int(m), int(d));
                break;
            }
            case SQL_TYPE_TIME: {
                ISC_TIME t;
                std::memcpy(&t, p, sizeof(t));
                unsigned h, mi, s, frac;
                util->decodeTime(t, &h, &mi, &s, &frac);
                // Fractions are divided by 10 to give milliseconds, the inverse of the encoding in
                // bind.
                cell.v = QTime(int(h), int(mi), int(s), int(frac / 10));
                break;
            }
            case SQL_TIMESTAMP: {
                ISC_TIMESTAMP ts;
                std::memcpy(&ts, p, sizeof(ts));
                unsigned y, m, d, h, mi, s, frac;
                util->decodeDate(ts.timestamp_date, &y, &m, &d);
                util->decodeTime(ts.timestamp_time, &h, &mi, &s, &frac);
                cell.v = QDateTime(QDate(int(y), int(m), int(d)), QTime(int(h), int(mi), int(s), int(frac / 10)));
                break;
            }
            case SQL_BOOLEAN:
                cell.v = *p != 0;
                break;
            case SQL_BLOB: {
                ISC_QUAD id;
                std::memcpy(&id, p, sizeof(id));
                // The blob is read inside the caller's transaction while the row is filled.
                // Subtype 1 is decoded as text, and other subtypes stay raw bytes.
                const QByteArray data = readBlob(att->handle(), tra, id);
                if (f.subType == 1)
                    cell.v = win1252::decode(data);
                else
                    cell.v = data;
                break;
            }
            default:
                // An output type with no case above is reported as NULL.
                cell.v = QVariant();
                cell.null = true;
                break;
            }
        }
    }
};

// If preparing or describing throws, d is already constructed, so Impl's destructor releases
// whatever was obtained.
Statement::Statement(Attachment& att, Transaction& tra, const QString& sql)
    : m_sql(sql)
    , d(std::make_unique<Impl>())
{
    d->att = &att;
    try {
        Status st;
        // The SQL is sent as WIN1252 with dialect 3. Prefetching metadata lets the following
        // describe calls be answered from what the prepare returned.
        d->stmt = att.handle()->prepare(&st, tra.handle(), 0, win1252::encode(sql).constData(), 3,
                                        IStatement::PREPARE_PREFETCH_METADATA);
        d->type = d->stmt->getType(&st);
        d->inMeta = d->stmt->getInputMetadata(&st);
        d->outMeta = d->stmt->getOutputMetadata(&st);
        const unsigned count = d->outMeta->getCount(&st);
        d->fields.resize(count);
        d->columns->resize(count);
        for (unsigned i = 0; i < count; ++i) {
            OutField& f = d->fields[i];
            f.type = d->outMeta->getType(&st, i) & ~1u;
            f.subType = d->outMeta->getSubType(&st, i);
            f.scale = d->outMeta->getScale(&st, i);
            f.length = d->outMeta->getLength(&st, i);
            f.offset = d->outMeta->getOffset(&st, i);
            f.nullOffset = d->outMeta->getNullOffset(&st, i);
            f.charset = d->outMeta->getCharSet(&st, i);
            Column& c = (*d->columns)[i];
            c.name = win1252::decode(QByteArray(d->outMeta->getAlias(&st, i)));
            c.type = columnTypeOf(f.type, f.subType, f.scale);
            // Column scale is stored as a count of decimal digits: -2 becomes 2, and integers get
            // 0.
            c.scale = f.scale < 0 ? -f.scale : 0;
            c.length = int(f.length);
            c.fixedLength = f.type == SQL_TEXT;
        }
        d->outBuf.assign(d->outMeta->getMessageLength(&st), 0);
    } catch (const FbException& e) {
        Client::rethrow(e);
    }
}

Statement::~Statement() = default;

// Counts the parameters described by the server, the same number bind requires.
int Statement::parameterCount() const
{
    Status st;
    return int(d->inMeta->getCount(&st));
}

qint64 Statement::execute(Transaction& tra, const QVariantList& params)
{
    IMessageMetadata* meta = nullptr;
    std::vector<unsigned char> buf;
    try {
        d->bind(tra.handle(), params, meta, buf);
        Status st;
        // Only statements with output columns, such as EXECUTE PROCEDURE or INSERT ... RETURNING,
        // get an output buffer and a filled returned() row.
        const bool hasOutput = !d->fields.empty();
        d->stmt->execute(&st, tra.handle(), meta, meta ? buf.data() : nullptr,
                         hasOutput ? d->outMeta : nullptr, hasOutput ? d->outBuf.data() : nullptr);
        if (meta)
            meta->release();
        // Clearing meta after release keeps the catch block from releasing it a second time if
        // fillRow or getAffectedRecords throws.
        meta = nullptr;
        if (hasOutput)
            d->fillRow(m_returned, d->outBuf.data(), tra.handle());
        return qint64(d->stmt->getAffectedRecords(&st));
    } catch (const FbException& e) {
        if (meta)
            meta->release();
        Client::rethrow(e);
    }
}

std::unique_ptr<Cursor> Statement::open(Transaction& tra, const QVariantList& params)
{
    IMessageMetadata* meta = nullptr;
    std::vector<unsigned char> buf;
    try {
        d->bind(tra.handle(), params, meta, buf);
        Status st;
        // The cursor fetches into outBuf using outMeta, the layout the constructor recorded.
        IResultSet* rs = d->stmt->openCursor(&st, tra.handle(), meta, meta ? buf.data() : nullptr, d->outMeta, 0);
        if (meta)
            meta->release();
        // The cursor keeps a raw pointer to Impl and the transaction handle. It does not own
        // either, so both must outlive it.
        auto cursor = std::unique_ptr<Cursor>(new Cursor(d.get(), rs));
        cursor->m_tra = tra.handle();
        return cursor;
    } catch (const FbException& e) {
        if (meta)
            meta->release();
        Client::rethrow(e);
    }
}

Cursor::Cursor(Statement::Impl* stmt, IResultSet* rs)
    : m_stmt(stmt)
    , m_rs(rs)
{
    // Sharing the column list here lets columns() work before the first next().
    m_row.m_columns = stmt->columns;
}

Cursor::~Cursor()
{
    // close() errors are swallowed, because a destructor must not throw.
    try {
        close();
    } catch (...) {
    }
}

// Each fetch overwrites the same row. Callers who keep rows must copy row(), as queryAll does.
bool Cursor::next()
{
    if (!m_rs)
        return false;
    try {
        Status st;
        // Any result other than RESULT_OK, including end of data, ends the iteration.
        if (m_rs->fetchNext(&st, m_stmt->outBuf.data()) != IStatus::RESULT_OK)
            return false;
        m_stmt->fillRow(m_row, m_stmt->outBuf.data(), m_tra);
        return true;
    } catch (const FbException& e) {
        Client::rethrow(e);
    }
}

void Cursor::close()
{
    if (!m_rs)
        return;
    IResultSet* rs = m_rs;
    // m_rs is cleared before closing, so a later close() or the destructor does nothing even if
    // this close fails.
    m_rs = nullptr;
    try {
        Status st;
        rs->close(&st);
    } catch (const FbException& e) {
        // On failure, release() drops the local reference before the error is passed on.
        rs->release();
        Client::rethrow(e);
    }
}

// Every row is copied into memory before returning, and the statement is freed when the function
// ends.
std::vector<Row> queryAll(Attachment& att, Transaction& tra, const QString& sql, const QVariantList& params)
{
    Statement stmt(att, tra, sql);
    auto cursor = stmt.open(tra, params);
    std::vector<Row> rows;
    while (cursor->next())
        rows.push_back(cursor->row());
    return rows;
}

// Prepares, runs and frees the statement in one call. Any returned row is discarded.
qint64 execute(Attachment& att, Transaction& tra, const QString& sql, const QVariantList& params)
{
    Statement stmt(att, tra, sql);
    return stmt.execute(tra, params);
}

} // namespace vestra::db
