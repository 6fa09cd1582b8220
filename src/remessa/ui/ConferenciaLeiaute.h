#pragma once
// The check of a remessa folder against the layouts, from the generator
// window: run with progress and cancel, then the problems in a list the user
// can print. The rules live in remessa/Conformidade.h.
#include "remessa/Conformidade.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace vestra::remessa {

class TFrmConferenciaLeiaute : public QDialog {
    Q_OBJECT
public:
    TFrmConferenciaLeiaute(const ResultadoEstrutura& resultado, const QString& pasta, QWidget* parent = nullptr);

    QTableWidget* lista() const { return m_lista; }
    QPushButton* BtnImprimir() const { return m_btnImprimir; }
    // The page the print sends: title, folder, the problems and the summary.
    QString textoImpressao() const;
    // Opens the print dialog and prints the list.
    void imprimir();

private:
    ResultadoEstrutura m_resultado;
    QString m_pasta;
    QTableWidget* m_lista = nullptr;
    QLabel* m_resumo = nullptr;
    QPushButton* m_btnImprimir = nullptr;
};

// Checks `pasta` with a progress window the user can cancel; shows the
// outcome (a message when every line conforms, else the list). Returns the
// result (cancelled when the user stopped it).
ResultadoEstrutura conferirLeiaute(const QString& pasta, const LayoutRegistry& registro, QWidget* parent);

} // namespace vestra::remessa
