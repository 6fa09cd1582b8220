#pragma once
#include <QDialog>

namespace vestra::ui {

// One level of the dimmed background behind a modal form: borderless, dark
// grey, partly transparent, covering the desktop work area. Shown modally; a
// moment after it appears it shows the target form modally and ends with the
// form's result.
class TFrmFundo : public QDialog {
    Q_OBJECT
public:
    TFrmFundo(int nivel, QDialog* alvo, QWidget* parent = nullptr);
    int nivel() const { return m_nivel; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostrarAlvo();
    int m_nivel;
    QDialog* m_alvo;
    bool m_mostrado = false;
};

// Shows `form` modally above a dimmed background and returns the form's result
// (QDialog::exec). Five background levels exist; when all five are in use
// nothing is shown and the result is 0. The caller keeps ownership of `form`.
int FormBackShowModal(QDialog* form);

// Levels in use now (0 to 5). Reserving and releasing a level by hand is for
// code that nests its own modal loops above a background.
int niveisFundoEmUso();
int reservarNivelFundo();           // the level number (1 to 5), or 0 when none is free
void liberarNivelFundo(int nivel);

} // namespace vestra::ui
