/*
 * Cuts isql-style scripts into statements, runs them, and loads schema scripts for an area.
 * splitSqlScript turns a script into a list of statements. runSqlScript executes and commits each
 * statement in turn. The schema helpers list the .sql files under the compiled-in :/schema
 * resources and pass each file, in name order, through runSqlScript.
 */
#include "db/SqlScript.h"

#include "db/Attachment.h"
#include "db/DbError.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace vestra::db {

QStringList splitSqlScript(const QString& script)
{
    QStringList out;
    // The terminator can be several characters long, and SET TERM replaces it for the rest of the
    // script.
    QString term = QStringLiteral(";");
    QString cur;
    const qsizetype n = script.size();
    qsizetype i = 0;
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"), QRegularExpression::CaseInsensitiveOption);
    // A SET TERM line is consumed, not emitted. With ';' active, "SET TERM ^ ;" ends at ';' as
    // "SET TERM ^", so term becomes "^". Later, "SET TERM ; ^" ends at '^' and restores ';'.
    auto flush = [&]() {
        const QString stmt = cur.trimmed();
        cur.clear();
        if (stmt.isEmpty())
            return;
        const auto m = setTerm.match(stmt);
        if (m.hasMatch()) {
            term = m.captured(1);
            return;
        }
        out << stmt;
    };
    while (i < n) {
        const QChar c = script[i];
        if (c == QChar('-') && i + 1 < n && script[i + 1] == QChar('-')) {
            // The newline is not consumed, so the text before and after the comment stays
            // separated.
            while (i < n && script[i] != QChar('\n'))
                ++i;
            continue;
        }
        if (c == QChar('/') && i + 1 < n && script[i + 1] == QChar('*')) {
            const qsizetype end = script.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            // A space keeps the words on either side of the comment apart. An unclosed comment
            // drops the rest of the script.
            cur += QChar(' ');
            continue;
        }
        if (c == QChar('\'') || c == QChar('"')) {
            qsizetype j = i + 1;
            while (j < n) {
                if (script[j] == c) {
                    // A doubled quote is an escaped quote, so 'it''s' stays one text and a
                    // terminator inside it never splits. An unclosed quote takes the rest of the
                    // script.
                    if (j + 1 < n && script[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            cur += script.mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        if (script.mid(i, term.size()) == term) {
            flush();
            i += term.size();
            continue;
        }
        cur += c;
        ++i;
    }
    flush();
    return out;
}

void runSqlScript(Attachment& att, const QString& script)
{
    for (const QString& stmt : splitSqlScript(script)) {
        // Each statement gets its own transaction. If one fails, the earlier ones stay committed
        // and this one is rolled back when tra is destroyed.
        Transaction tra(att);
        try {
            execute(att, tra, stmt);
        } catch (const DbError& e) {
            // Keeps the server's codes and appends at most 400 characters of the failing
            // statement.
            throw DbError(e.message() + QStringLiteral("\n-- statement:\n") + stmt.left(400), e.gdsCode(), e.sqlState());
        }
        tra.commit();
    }
}

QStringList standInSchemaFiles(const QString& area)
{
    // An empty area lists the top-level folder only, since entryList does not descend into
    // subfolders.
    QDir dir(area.isEmpty() ? QStringLiteral(":/schema") : QStringLiteral(":/schema/") + area);
    QStringList files;
    for (const QString& f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files << dir.filePath(f);
    return files;
}

void applyStandInSchema(Attachment& att, const QString& area)
{
    for (const QString& path : standInSchemaFiles(area)) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("Não foi possível ler %1").arg(path));
        // Script files are decoded as UTF-8 before running.
        runSqlScript(att, QString::fromUtf8(f.readAll()));
    }
}

} // namespace vestra::db
