#pragma once
#include "maintenance/AcaoRevisao.h"

#include <QDialog>
#include <set>

class QRadioButton;
class QTableWidget;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// "  Movimento de Programas/Metas/Ações": a raw editor of the planning
// movement tables the sequence updater fills. Edits are held until "&Salvar",
// which stores them all or none.
class TFrmMovimentosPPA : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMovimentosPPA(shell::DataModule& dm, QWidget* parent = nullptr);

    QTableWidget* Grade() const { return m_grade; }
    QRadioButton* opcao(maintenance::TabelaMovimento t) const;
    maintenance::TabelaMovimento tabela() const { return m_tabela; }
    bool modificado() const { return !m_alteradas.empty(); }

    void carregar();
    bool salvar();
    void cancelar();

private:
    void montar();
    void escolher(maintenance::TabelaMovimento t);

    shell::DataModule& m_dm;
    maintenance::TabelaMovimento m_tabela = maintenance::TabelaMovimento::Programa;
    maintenance::Movimentos m_movimentos;
    std::set<int> m_alteradas;
    QTableWidget* m_grade = nullptr;
    QRadioButton* m_opcoes[3] = {nullptr, nullptr, nullptr};
    bool m_carregando = false;
};

} // namespace vestra::ui
