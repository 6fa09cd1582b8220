/*
 * Gives each test a private copy of the demo installation under a temporary folder: SetUp copies
 * the demo tree, rewrites the master path inside KOVA.INI to the copy's path and opens a
 * DataModule on that file. The helpers exec, consulta and valor each run one statement in a
 * transaction of their own against dm, so a test can change or read the copy between window
 * actions. Every helper needs SetUp to have run, since dm is null before it. Because pasta is
 * declared before dm, dm is destroyed first, closing the database before the folder is removed.
 */
#pragma once
// A copy of the demo installation of its own for each test of the asset and
// planning review windows, so a test may change the database and the
// workstation folder freely.
#include "UiSupport.h"
#include "db/Row.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "shell/DataModule.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace vestra::test {

class DemoBensPPA : public ::testing::Test {
protected:
    // Copies recursively, hidden entries included, and returns false at the first entry that fails
    // to copy, leaving whatever was copied so far.
    static bool copiar(const QString& de, const QString& para)
    {
        QDir().mkpath(para);
        for (const QFileInfo& e : QDir(de).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            const QString alvo = QDir(para).filePath(e.fileName());
            if (e.isDir() ? !copiar(e.filePath(), alvo) : !QFile::copy(e.filePath(), alvo))
                return false;
        }
        return true;
    }

    void SetUp() override
    {
        const QString mestre = demoDir();
        const QString alvo = pasta.filePath(QStringLiteral("demo"));
        ASSERT_TRUE(copiar(mestre, alvo));
        QFile ini(QDir(alvo).filePath(QStringLiteral("KOVA.INI")));
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        QByteArray texto = ini.readAll();
        ini.close();
        // Every occurrence of the master path in the INI bytes becomes the copy's path, so the
        // DataModule opens the copied databases and not the master ones.
        texto.replace(mestre.toUtf8(), alvo.toUtf8());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(texto);
        ini.close();
        dm = std::make_unique<shell::DataModule>(ini.fileName());
        // Creates the folder that CaminhoDB gives for "D" when it does not exist yet.
        QDir().mkpath(dm->CaminhoDB(QStringLiteral("D")));
    }

    void exec(const QString& sql, const QVariantList& p = {})
    {
        db::Transaction tra(dm->conexao());
        db::execute(dm->conexao(), tra, sql, p);
        tra.commit();
    }
    std::vector<db::Row> consulta(const QString& sql, const QVariantList& p = {})
    {
        db::Transaction tra(dm->conexao(), db::Transaction::Mode::ReadOnly);
        return db::queryAll(dm->conexao(), tra, sql, p);
    }
    QString valor(const QString& sql, const QVariantList& p = {})
    {
        const auto r = consulta(sql, p);
        // Returns "<sem linha>" when the query yields no row, so a comparison fails with a
        // readable value.
        return r.empty() ? QStringLiteral("<sem linha>") : r.front().text(0);
    }
    static QPushButton* botao(QWidget& w, const char* nome)
    {
        auto* b = w.findChild<QPushButton*>(QString::fromLatin1(nome));
        // Records a failure without stopping the test, and still returns nullptr when the button
        // is missing.
        EXPECT_NE(b, nullptr) << nome;
        return b;
    }

    QTemporaryDir pasta;
    std::unique_ptr<shell::DataModule> dm;
};

inline QString u(const char* s) { return QString::fromUtf8(s); }

} // namespace vestra::test
