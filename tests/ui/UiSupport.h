#pragma once
#include "db/Statement.h"
#include "db/Transaction.h"
#include "shell/DataModule.h"
#include "shell/ui/Mensagens.h"
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <deque>
#include <memory>
#include <vector>

namespace vestra::test {

// The demo installation made once per test program with the real CLI.
// Returns the path of its KOVA.INI.
QString demoIni();
QString demoDir();

// A copy of the demo in folder `alvo`, its KOVA.INI pointing at the copy, for
// a test that changes the database or the workstation folder. Returns the
// copy's KOVA.INI, or an empty text when it could not be made.
QString copiaDoDemo(const QString& alvo);

// A test on its own copy of the demo (`dm`), with one-statement helpers.
// `Base` is the GoogleTest fixture kind (a plain test or a parameterised one).
template <class Base = ::testing::Test>
class ComCopiaDoDemo : public Base {
protected:
    void SetUp() override
    {
        const QString ini = copiaDoDemo(pasta.filePath(QStringLiteral("demo")));
        ASSERT_FALSE(ini.isEmpty());
        dm = std::make_unique<shell::DataModule>(ini);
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

    QTemporaryDir pasta;
    std::unique_ptr<shell::DataModule> dm;
};

// Records every message box and answers questions from a queue (Yes when the
// queue is empty) for as long as it lives.
struct Caixas {
    struct Msg {
        QString caption, text;
        ui::Icone icone;
    };
    std::vector<Msg> mensagens;
    std::vector<QString> perguntas;
    std::deque<bool> respostas;

    Caixas();
    ~Caixas();
    bool contem(const QString& text) const;
    QStringList textos() const;

private:
    ui::Mostrador m_antigoM;
    ui::Perguntador m_antigoP;
};

// Saves a picture of `w`, drawn by the widget itself, as `nome` in the folder
// named by VESTRA_SCREENSHOT_DIR (set by scripts/capturas, which makes the
// README's and the user guide's pictures); does nothing when it is not set.
void capturar(QWidget* w, const QString& nome);

} // namespace vestra::test
