/*
 * Gives each test its own DataModule opened on a private copy of the demo folder. It adds helpers
 * to run statements, query rows, find buttons by name and act on a modal window once it shows.
 */
#pragma once
// A copy of the demo installation for each test of the funding-source and
// search windows, so a test may change the database freely.
#include "UiSupport.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "shell/DataModule.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace vestra::test {

// Copies a folder tree recursively, hidden entries included, returning false at the first entry
// that fails. QFile::copy does not overwrite, so the target is expected to be empty.
inline bool copiarPastaFontes(const QString& de, const QString& para)
{
    QDir().mkpath(para);
    for (const QFileInfo& e : QDir(de).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString alvo = QDir(para).filePath(e.fileName());
        if (e.isDir() ? !copiarPastaFontes(e.filePath(), alvo) : !QFile::copy(e.filePath(), alvo))
            return false;
    }
    return true;
}

class JanelasFontesBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString mestre = demoDir();
        const QString alvo = pasta.filePath(QStringLiteral("demo"));
        ASSERT_TRUE(copiarPastaFontes(mestre, alvo));
        QFile ini(QDir(alvo).filePath(QStringLiteral("KOVA.INI")));
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        QByteArray texto = ini.readAll();
        ini.close();
        // Each occurrence of the demo folder's path in the INI becomes the copy's path, so the
        // DataModule opens the copied database rather than the shared one.
        texto.replace(mestre.toUtf8(), alvo.toUtf8());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(texto);
        ini.close();
        dm = std::make_unique<shell::DataModule>(ini.fileName());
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
    // Uses EXPECT rather than ASSERT so it can return a value. A missing button fails the test but
    // still returns null.
    static QPushButton* botaoDe(QWidget& w, const char* nome)
    {
        auto* b = w.findChild<QPushButton*>(QString::fromLatin1(nome));
        EXPECT_NE(b, nullptr) << nome;
        return b;
    }

    QTemporaryDir pasta;
    std::unique_ptr<shell::DataModule> dm;
};

// Runs `acao` on the first visible top-level window of class T as soon as it
// shows (a modal window opened by the code under test).
template <class T, class F>
void quandoAbrir(F acao)
{
    // Polls every 20 ms and must be armed before the call that opens the modal window: that call
    // blocks, and the timer fires inside the modal's event loop. It stops itself before running
    // acao, so acao runs once.
    auto* relogio = new QTimer;
    relogio->setInterval(20);
    QObject::connect(relogio, &QTimer::timeout, [relogio, acao]() mutable {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) {
                relogio->stop();
                relogio->deleteLater();
                acao(*t);
                return;
            }
    });
    relogio->start();
}

} // namespace vestra::test
