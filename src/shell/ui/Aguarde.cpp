/*
 * Builds the wait window and drives its progress bar: definirTotal sets the number of parts and
 * avancar moves one part and repaints. The show and hide events pair the busy override cursor.
 * m_cursor ensures each setOverrideCursor is matched by one restore, even when the window is shown
 * twice or destroyed while visible.
 */
#include "shell/ui/Aguarde.h"
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace vestra::ui {

TFrmAguarde::TFrmAguarde(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmAguarde"));
    setWindowTitle(QStringLiteral("Aguarde...."));
    // 235 out of 255 leaves the window slightly see-through.
    setWindowOpacity(235.0 / 255.0);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 102, 102));
    setPalette(pal);

    m_titulo = new QLabel(QStringLiteral("  Aguarde..."), this);
    m_titulo->setObjectName(QStringLiteral("lblTitulo"));
    m_titulo->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    m_titulo->setWordWrap(true);
    m_aviso = new QLabel(this);
    m_aviso->setObjectName(QStringLiteral("LblAviso"));
    m_aviso->setStyleSheet(QStringLiteral("color: white;"));
    m_aviso->setWordWrap(true);
    m_progresso = new QProgressBar(this);
    m_progresso->setObjectName(QStringLiteral("progresso"));
    // A range of 0 to 1 keeps the bar determinate until definirTotal is called.
    m_progresso->setRange(0, 1);
    m_progresso->setValue(0);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_titulo);
    lay->addWidget(m_aviso);
    lay->addWidget(m_progresso);
    setFixedWidth(480);
}

TFrmAguarde::~TFrmAguarde()
{
    // A window destroyed while still visible may not get a hide event, so the cursor is restored
    // here too.
    if (m_cursor)
        QApplication::restoreOverrideCursor();
}

void TFrmAguarde::definirTitulo(const QString& text) { m_titulo->setText(text); }
void TFrmAguarde::definirAviso(const QString& text) { m_aviso->setText(text); }

void TFrmAguarde::definirTotal(int partes)
{
    // qMax keeps the maximum at least 1. For example, 0 parts gives a range of 0 to 1 instead of 0
    // to 0, which QProgressBar would show as a busy bar.
    m_progresso->setRange(0, qMax(1, partes));
    m_progresso->setValue(0);
}

void TFrmAguarde::avancar()
{
    // Calls beyond the total leave the bar at its maximum. Processing events without user input
    // lets the bar repaint during long blocking work without clicks reaching other windows.
    m_progresso->setValue(qMin(m_progresso->maximum(), m_progresso->value() + 1));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFrmAguarde::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (QScreen* s = screen()) {
        const QRect r = s->availableGeometry();
        // Centres the window on the screen's free area, the part not covered by task bars.
        move(r.center() - rect().center());
    }
    if (!m_cursor) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        m_cursor = true;
    }
}

void TFrmAguarde::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    if (m_cursor) {
        QApplication::restoreOverrideCursor();
        m_cursor = false;
    }
}

} // namespace vestra::ui
