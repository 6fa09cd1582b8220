#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vestra::ui {

// Chooses the text editor that opens generated files (key BLOCO_NOTAS of
// section Vestra2013 of KOVA.INI).
class TfrmCaminhoNotas : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCaminhoNotas(const QString& iniPath, QWidget* parent = nullptr);

    QLineEdit* edCaminho() const { return m_caminho; }
    // Writes the path; answers whether it was saved (the user is told either way).
    bool salvar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void abrir();
    QString m_iniPath;
    QLineEdit* m_caminho;
    QPushButton* m_abrir;
    QPushButton* m_ok;
};

} // namespace vestra::ui
