// Every button of the main window, as a user meets it: the window opens, closes
// by its own close button and by Esc, no frame or window is left behind and
// nothing crashes. Every help window ("?" / "Ajuda") is opened and closed the
// same two ways on the way.
#include "Esperar.h"
#include "UiSupport.h"
#include "shell/DataModule.h"
#include "shell/ui/PrincipalVestra.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <set>

using namespace vestra;

namespace {

enum class Modo { Botao, Esc };

QString semAtalho(QString t)
{
    return t.remove(QLatin1Char('&')).trimmed();
}

// The window's own close button: the one a user looks for, in this order.
QAbstractButton* botaoFechar(QWidget* janela)
{
    static const QStringList ordem = {QStringLiteral("Fechar"), QStringLiteral("Sair (Esc)"), QStringLiteral("Sair"),
                                      QStringLiteral("Voltar"), QStringLiteral("Cancelar")};
    const auto botoes = janela->findChildren<QAbstractButton*>();
    for (const QString& texto : ordem)
        for (QAbstractButton* b : botoes)
            if (b->isVisible() && b->isEnabled() && semAtalho(b->text()) == texto)
                return b;
    return nullptr;
}

QAbstractButton* botaoAjuda(QWidget* janela)
{
    for (QAbstractButton* b : janela->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && (b->text() == QLatin1String("?") || semAtalho(b->text()) == QLatin1String("Ajuda")))
            return b;
    return nullptr;
}

void teclarEsc(QWidget* alvo)
{
    QWidget* w = alvo->focusWidget() && alvo->isAncestorOf(alvo->focusWidget()) ? alvo->focusWidget() : alvo;
    QKeyEvent aperta(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w, &aperta);
    QKeyEvent solta(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w, &solta);
}

void fechar(QWidget* janela, Modo modo, QStringList& semBotao)
{
    if (modo == Modo::Esc) {
        teclarEsc(janela);
        return;
    }
    if (QAbstractButton* b = botaoFechar(janela)) {
        b->click();
        return;
    }
    // No close button of its own (the editor path window): the title bar's X.
    semBotao << janela->objectName();
    janela->close();
}

// Closes the modal windows as they appear, from inside their event loops: a
// window with a help button has its help opened and closed first.
class Fechador : public QObject {
public:
    explicit Fechador(Modo modo) : m_modo(modo)
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] { passo(); });
        m_timer.start();
    }
    QStringList vistas, ajudas, semBotao, teimosas;

private:
    void passo()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || QApplication::activePopupWidget())
            return;
        if (modal->objectName() == QLatin1String("RelAjuda"))
            ajudas << modal->parentWidget()->objectName();
        else if (!m_ajudaAberta.count(modal)) {
            m_ajudaAberta.insert(modal);
            vistas << modal->objectName();
            if (QAbstractButton* b = botaoAjuda(modal)) {
                QTimer::singleShot(0, b, &QAbstractButton::click);
                return;
            }
        }
        if (m_ultimo == modal && ++m_tentativas > 100) {
            // The window refused to close for two seconds: note it and end it.
            teimosas << modal->objectName();
            if (auto* d = qobject_cast<QDialog*>(modal))
                d->done(QDialog::Rejected);
            m_tentativas = 0;
            return;
        }
        if (m_ultimo != modal) {
            m_ultimo = modal;
            m_tentativas = 0;
        } else if (m_tentativas % 25 != 1) {
            return; // give the last close a moment
        }
        fechar(modal, m_modo, semBotao);
    }

    Modo m_modo;
    QTimer m_timer;
    std::set<QWidget*> m_ajudaAberta;
    QPointer<QWidget> m_ultimo;
    int m_tentativas = 0;
};

class PercorreBotoes : public test::ComCopiaDoDemo<::testing::TestWithParam<Modo>> {
protected:
    void SetUp() override
    {
        test::ComCopiaDoDemo<::testing::TestWithParam<Modo>>::SetUp();
        w = std::make_unique<ui::TFrmPrincipalVestra>(*dm, pasta.path());
        w->encerrar = [](int) {};
        test::Caixas inicio;
        ASSERT_TRUE(w->executarInicio());
        w->show();
    }
    void TearDown() override { w.reset(); }

    QStringList janelasAbertas() const
    {
        QStringList r;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && t != w.get())
                r << (t->objectName().isEmpty() ? QString::fromLatin1(t->metaObject()->className()) : t->objectName());
        return r;
    }

    std::unique_ptr<ui::TFrmPrincipalVestra> w;
};

QStringList todosOsBotoes(ui::TFrmPrincipalVestra& w)
{
    QStringList r;
    for (const char* g : {"GrGerar", "GrConfig", "GrCad", "GrPlan", "GrPat", "GrLic", "GrFolha", "GrCont", "RzGroup5", "RzGroup6"})
        for (QToolButton* b : w.grupo(QString::fromLatin1(g))->botoes())
            r << b->objectName();
    return r;
}

} // namespace

TEST_P(PercorreBotoes, EveryWindowOpensAndClosesLeavingNoFrame)
{
    const Modo modo = GetParam();
    QStringList semJanela, semBotao, abertas;
    for (const QString& nome : todosOsBotoes(*w)) {
        SCOPED_TRACE(nome.toStdString());
        QToolButton* b = w->botao(nome);
        w->PC()->setCurrentIndex(nome == QLatin1String("SbEntPCA") || nome == QLatin1String("SbTrava2")
                                         || nome == QLatin1String("SbGeraPCA") || nome == QLatin1String("SbLogPCA")
                                     ? 1
                                     : 0);
        test::Caixas caixas;
        caixas.respostas = {false, false, false, false}; // decline any import offered on opening
        if (nome == QLatin1String("SmLogErros")) {
            b->click();
            QMenu* menu = w->PopLog();
            EXPECT_TRUE(esperar([&] { return menu->isVisible(); }, 2000));
            teclarEsc(menu);
            EXPECT_TRUE(esperar([&] { return !menu->isVisible(); }, 2000));
            continue;
        }
        Fechador fechador(modo);
        b->click(); // a modal window returns from here once the closer closed it
        abertas << fechador.vistas;
        if (QWidget* filho = w->filhoMdi()) {
            abertas << filho->objectName();
            fechar(filho, modo, semBotao);
            EXPECT_TRUE(esperar([&] { return w->mdiArea()->subWindowList().isEmpty(); }, 5000))
                << "an empty frame was left behind";
            EXPECT_TRUE(esperar([&] { return w->PCenter()->isVisible(); }, 2000));
        } else if (fechador.vistas.isEmpty()) {
            semJanela << nome;
            EXPECT_FALSE(caixas.mensagens.empty()) << "the button gave no answer";
        }
        EXPECT_TRUE(fechador.teimosas.isEmpty()) << fechador.teimosas.join(QLatin1Char(',')).toStdString();
        semBotao << fechador.semBotao;
        EXPECT_TRUE(esperar([&] { return janelasAbertas().isEmpty(); }, 2000))
            << janelasAbertas().join(QLatin1Char(',')).toStdString();
        if (nome == QLatin1String("SbRelacFonte") || nome == QLatin1String("SbAtualizaViewliq")) {
            EXPECT_EQ(fechador.ajudas.size(), 1) << "its help window was not opened";
        }
    }
    // Buttons with no window of their own only speak: the two of SIM-PCA and,
    // from 2015 on, the action goals.
    EXPECT_EQ(semJanela, QStringList({"SbAcaoApura", "SbGeraPCA", "SbLogPCA"}));
    // Every other button opened its window (the two shared ones twice).
    EXPECT_EQ(abertas.size(), todosOsBotoes(*w).size() - semJanela.size() - 1) << abertas.join(',').toStdString();
    if (modo == Modo::Botao) {
        EXPECT_EQ(semBotao, QStringList({"frmCaminhoNotas"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Modos, PercorreBotoes, ::testing::Values(Modo::Botao, Modo::Esc),
                         [](const ::testing::TestParamInfo<Modo>& i) {
                             return std::string(i.param == Modo::Botao ? "PeloBotaoFechar" : "PeloEsc");
                         });

TEST(PercorreBotoesLegendas, GroupCaptionsFitTheBar)
{
    test::Caixas caixas;
    shell::DataModule dm(test::demoIni());
    ui::TFrmPrincipalVestra w(dm, QString());
    w.encerrar = [](int) {};
    w.show();
    esperar([] { return false; }, 100);
    for (const char* g : {"GrGerar", "GrConfig", "GrCad", "GrPlan", "GrPat", "GrLic", "GrFolha", "GrCont"}) {
        auto* cab = w.grupo(QString::fromLatin1(g))->findChild<QToolButton*>(QString::fromLatin1(g) + "_cabecalho");
        ASSERT_NE(cab, nullptr) << g;
        // Whole caption beside the arrow: what the style would elide fits.
        const int livre = cab->contentsRect().width() - cab->iconSize().width() - 8;
        EXPECT_LE(cab->fontMetrics().horizontalAdvance(cab->text()), livre) << g;
    }
}
