/*
 * Keeps a process-wide table of five background levels. FormBackShowModal reserves the lowest free
 * level, runs a TFrmFundo modally, and releases the level when it leaves, even through an
 * exception. The background shows the target form modally after 100 ms and closes with that form's
 * result.
 */
#include "shell/ui/FormBack.h"
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <array>

namespace vestra::ui {

namespace {
std::array<bool, 5>& niveis()
{
    // A function-local static, so the table exists on first use and is shared by every caller.
    static std::array<bool, 5> n{};
    return n;
}
} // namespace

int niveisFundoEmUso()
{
    int n = 0;
    for (bool b : niveis())
        n += b ? 1 : 0;
    return n;
}

int reservarNivelFundo()
{
    // The lowest free slot wins; level numbers are the slot index plus one, so the first
    // reservation gives 1.
    for (size_t i = 0; i < niveis().size(); ++i) {
        if (!niveis()[i]) {
            niveis()[i] = true;
            return int(i) + 1;
        }
    }
    return 0;
}

void liberarNivelFundo(int nivel)
{
    // Numbers outside 1 to 5 are ignored, including the 0 of a failed reservation.
    if (nivel >= 1 && nivel <= int(niveis().size()))
        niveis()[size_t(nivel - 1)] = false;
}

TFrmFundo::TFrmFundo(int nivel, QDialog* alvo, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), m_nivel(nivel), m_alvo(alvo)
{
    setObjectName(nivel == 1 ? QStringLiteral("FrmFundo") : QStringLiteral("FrmFundo%1").arg(nivel));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(83, 83, 83));
    setPalette(pal);
    setWindowOpacity(200.0 / 255.0);
    QRect area;
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        area = s->availableGeometry();
        if (!area.isValid())
            area = s->geometry();
    }
    if (area.isValid())
        setGeometry(0, 0, area.width(), area.height());
}

void TFrmFundo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The guard keeps a second show from starting the target's modal loop again.
    if (!m_mostrado) {
        m_mostrado = true;
        // The delay lets the background paint before the target's modal loop takes over.
        QTimer::singleShot(100, this, &TFrmFundo::mostrarAlvo);
    }
}

void TFrmFundo::mostrarAlvo()
{
    int r = 0;
    try {
        // A null target ends the background with 0.
        r = m_alvo ? m_alvo->exec() : 0;
        if (m_alvo)
            setProperty("tag", m_alvo->property("tag"));
    } catch (...) {
        r = 0;
    }
    done(r);
}

int FormBackShowModal(QDialog* form)
{
    if (!form)
        return 0;
    const int nivel = reservarNivelFundo();
    if (nivel == 0)
        return 0;
    struct Libera {
        int n;
        ~Libera() { liberarNivelFundo(n); }
    } libera{nivel};
    TFrmFundo fundo(nivel, form);
    return fundo.exec();
}

} // namespace vestra::ui
