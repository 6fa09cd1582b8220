#pragma once
#include <QWidget>

class QLabel;
class QProgressBar;

namespace vestra::ui {

// The shared wait window: borderless, always on top, centred on the screen and
// slightly transparent, with a title, a message and a progress bar. While it
// is visible the mouse shows the busy cursor.
class TFrmAguarde : public QWidget {
    Q_OBJECT
public:
    explicit TFrmAguarde(QWidget* parent = nullptr);
    ~TFrmAguarde() override;

    QLabel* lblTitulo() const { return m_titulo; }
    QLabel* LblAviso() const { return m_aviso; }
    QProgressBar* progresso() const { return m_progresso; }

    void definirTitulo(const QString& text);
    void definirAviso(const QString& text);
    void definirTotal(int partes);  // total parts, none complete
    void avancar();                 // one part more

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    QLabel* m_titulo;
    QLabel* m_aviso;
    QProgressBar* m_progresso;
    bool m_cursor = false;
};

} // namespace vestra::ui
