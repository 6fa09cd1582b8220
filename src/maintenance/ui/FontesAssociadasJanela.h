#pragma once
#include "maintenance/Fontes.h"
#include <QDialog>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// The detail panel "Dados Detalhados" of an association: source, origin,
// application, breakdown and detail with their names, and whether the source
// may be broken down. Shows nothing for no association.
class PainelAssociacao : public QWidget {
    Q_OBJECT
public:
    explicit PainelAssociacao(QWidget* parent = nullptr);
    void mostrar(const std::optional<maintenance::AssociacaoFonte>& a);
    // The panel's texts, in order (code and name of each part, then the mark).
    QStringList textos() const;

private:
    std::vector<QLabel*> m_valores;
};

// "   TABELA ASSOCIATIVA DE FONTES PADRONIZADAS": searches the court's source
// associations and returns the chosen one (OK) or nothing (Cancel).
class TFrmPR_FontesAssociadas : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPR_FontesAssociadas(shell::DataModule& dm, QWidget* parent = nullptr);

    QLineEdit* EdDescricao() const { return m_caixas[0]; }
    QLineEdit* EdCodigo() const { return m_caixas[1]; }
    QLineEdit* EdFonte() const { return m_caixas[2]; }
    QLineEdit* EdOrigem() const { return m_caixas[3]; }
    QLineEdit* EdAplicacao() const { return m_caixas[4]; }
    QLineEdit* EdDesdobramento() const { return m_caixas[5]; }
    QLineEdit* EdDetalhamento() const { return m_caixas[6]; }
    QTableView* Grade() const { return m_grade; }
    PainelAssociacao* Painel() const { return m_painel; }

    void pesquisar();
    void confirmar();
    // The association of the current row; none when the list is empty.
    std::optional<maintenance::AssociacaoFonte> escolhida() const;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void carregar(const std::vector<maintenance::AssociacaoFonte>& lista);
    void linhaAtual();

    shell::DataModule& m_dm;
    std::vector<QLineEdit*> m_caixas;
    QTableView* m_grade;
    QStandardItemModel* m_modelo;
    PainelAssociacao* m_painel;
    std::vector<maintenance::AssociacaoFonte> m_lista;
    int m_ordem = 1; // the column the list is sorted by (first by source)
};

} // namespace vestra::ui
