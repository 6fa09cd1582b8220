#pragma once
#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;

namespace vestra::ui {

// The help report some windows print: a title and plain lines, shown as a
// preview that can be printed.
class TFrmRelAjuda : public QDialog {
    Q_OBJECT
public:
    TFrmRelAjuda(const QString& titulo, const QStringList& linhas, QWidget* parent = nullptr);

    QString titulo() const { return m_tituloTexto; }
    QStringList linhas() const { return m_linhas; }
    QPlainTextEdit* texto() const { return m_texto; }

    void imprimir();

private:
    QString m_tituloTexto;
    QStringList m_linhas;
    QLabel* m_titulo = nullptr;
    QPlainTextEdit* m_texto = nullptr;
};

} // namespace vestra::ui
