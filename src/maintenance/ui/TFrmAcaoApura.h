#pragma once
#include "maintenance/AcaoRevisao.h"

#include <QDate>
#include <QDialog>
#include <vector>

class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// "  APURAÇÃO DE AÇÕES E METAS": the physical goals achieved in December by
// each action and indicator of the plan (exercises up to 2014). Opening it
// gives every action and goal its month "12" row; each achieved value is
// stored as soon as it is typed.
class TFrmAcaoApura : public QDialog {
    Q_OBJECT
public:
    // `hoje` decides which exclusions by alteration laws are in force.
    TFrmAcaoApura(shell::DataModule& dm, const QDate& hoje, QWidget* parent = nullptr);

    QTableWidget* GrdProgramas() const { return m_programas; }
    QTableWidget* GrdAcoes() const { return m_acoes; }
    QTableWidget* GrdAcoesApura() const { return m_acoesApura; }
    QTableWidget* GrdMetas() const { return m_metas; }
    QTableWidget* GrdMetasApura() const { return m_metasApura; }
    QTabWidget* Paginas() const { return m_paginas; }

private:
    void montar();
    void lerProgramas();
    void programaMudou();
    void lerApuracoes(maintenance::ItemApura item);
    void apuracaoAlterada(maintenance::ItemApura item, QTableWidgetItem* it);

    shell::DataModule& m_dm;
    QDate m_hoje;
    std::vector<maintenance::ProgramaApura> m_listaProgramas;
    std::vector<maintenance::AcaoApura> m_listaAcoes;
    std::vector<maintenance::MetaApura> m_listaMetas;
    std::vector<maintenance::Apuracao> m_apuraAcao, m_apuraMeta;
    QTableWidget* m_programas = nullptr;
    QTableWidget* m_acoes = nullptr;
    QTableWidget* m_acoesApura = nullptr;
    QTableWidget* m_metas = nullptr;
    QTableWidget* m_metasApura = nullptr;
    QTabWidget* m_paginas = nullptr;
    bool m_carregando = false;
};

} // namespace vestra::ui
