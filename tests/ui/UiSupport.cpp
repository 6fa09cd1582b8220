#include "UiSupport.h"
#include "support/CliRunner.h"
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace vestra::test {

namespace {

// The window tests need the widgets application object before anything else.
class AmbienteUi : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char arg0[] = "vestra_ui_tests";
        static char* argv[] = {arg0, nullptr};
        static QApplication app(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
    }
};

const auto* const ambiente = ::testing::AddGlobalTestEnvironment(new AmbienteUi);

QTemporaryDir& pasta()
{
    static QTemporaryDir d;
    return d;
}

} // namespace

QString demoDir()
{
    static QString dir;
    if (dir.isEmpty()) {
        const QString alvo = QDir(pasta().path()).filePath(QStringLiteral("demo"));
        const CliResult r = runCli({QStringLiteral("demo"), QStringLiteral("--pasta"), alvo});
        if (r.exitCode != 0)
            ADD_FAILURE() << "demo failed: " << r.err.toStdString();
        dir = alvo;
    }
    return dir;
}

QString demoIni()
{
    return QDir(demoDir()).filePath(QStringLiteral("KOVA.INI"));
}

Caixas::Caixas()
{
    m_antigoM = ui::definirMostrador([this](QWidget*, const QString& c, const QString& t, ui::Icone i) {
        mensagens.push_back({c, t, i});
    });
    m_antigoP = ui::definirPerguntador([this](QWidget*, const QString&, const QString& t, bool) {
        perguntas.push_back(t);
        if (respostas.empty())
            return true;
        const bool r = respostas.front();
        respostas.pop_front();
        return r;
    });
}

Caixas::~Caixas()
{
    ui::definirMostrador(m_antigoM);
    ui::definirPerguntador(m_antigoP);
}

bool Caixas::contem(const QString& text) const
{
    for (const Msg& m : mensagens)
        if (m.text == text)
            return true;
    return false;
}

QStringList Caixas::textos() const
{
    QStringList r;
    for (const Msg& m : mensagens)
        r << m.text;
    return r;
}

} // namespace vestra::test
