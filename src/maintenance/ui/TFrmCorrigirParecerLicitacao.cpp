/*
 * Lets the user correct the sequence number, document and document type of the people responsible
 * for procurement opinions, filtered by year, bimester and procurement text. carregar reads the
 * rows into m_lidas and copies them to m_linhas. Grid edits and "Apagar Campo" change only
 * m_linhas and record the row index in m_alteradas. salvar sends each changed row as a pair of
 * read and current values, then reloads. While mostrarLinhas rebuilds the grid, m_preenchendo is
 * set so that the cellChanged signals it causes are not taken as user edits.
 */
#include "maintenance/ui/TFrmCorrigirParecerLicitacao.h"

#include "maintenance/ui/ErroCadastro.h"
#include "shell/DataModule.h"
#include "shell/ui/Mensagens.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vestra::ui {

using namespace maintenance;

TFrmCorrigirParecerLicitacao::TFrmCorrigirParecerLicitacao(shell::DataModule& dm, QWidget* parent)
    : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmCorrigirParecerLicitacao"));
    setWindowTitle(QStringLiteral("Acerto de Informações - SIM-AM"));
    auto* lay = new QVBoxLayout(this);
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Exercício"), this));
    m_ano = new QLineEdit(this);
    m_ano->setObjectName(QStringLiteral("EdAno"));
    filtros->addWidget(m_ano);
    filtros->addWidget(new QLabel(QStringLiteral("Bimestre"), this));
    m_bimestre = new QComboBox(this);
    m_bimestre->setObjectName(QStringLiteral("CbBimestre"));
    for (const QString& b : bimestres())
        m_bimestre->addItem(b);
    filtros->addWidget(m_bimestre);
    filtros->addWidget(new QLabel(QStringLiteral("Licitação"), this));
    m_proclic = new QLineEdit(this);
    m_proclic->setObjectName(QStringLiteral("EdProclic"));
    filtros->addWidget(m_proclic);
    auto* pesquisar = new QPushButton(QStringLiteral("&Pesquisar"), this);
    pesquisar->setObjectName(QStringLiteral("BtnPesquisar"));
    filtros->addWidget(pesquisar);
    lay->addLayout(filtros);
    m_grade = new QTableWidget(this);
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    m_grade->setColumnCount(NColunas);
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Sequencial"), QStringLiteral("Documento"), QStringLiteral("Tipo Doc."),
                                        QStringLiteral("Nome"), QStringLiteral("Licitação"), QStringLiteral("Num.Modalidade"),
                                        QStringLiteral("Ano"), QStringLiteral("Data Edital"), QStringLiteral("Data Realização"),
                                        QStringLiteral("Modalidade"), QStringLiteral("Sessão")});
    m_grade->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* apagar = new QAction(QStringLiteral("Apagar Campo"), m_grade);
    m_grade->addAction(apagar);
    lay->addWidget(m_grade);
    m_ajuda = new QLabel(this);
    m_ajuda->setObjectName(QStringLiteral("LblAjuda"));
    lay->addWidget(m_ajuda);
    auto* rodape = new QHBoxLayout;
    m_contagem = new QLabel(this);
    m_contagem->setObjectName(QStringLiteral("LblContagem"));
    rodape->addWidget(m_contagem);
    rodape->addStretch();
    m_salvar = new QPushButton(QStringLiteral("&Salvar"), this);
    m_salvar->setObjectName(QStringLiteral("BtnSalvar"));
    auto* voltar = new QPushButton(QStringLiteral("&Voltar"), this);
    voltar->setObjectName(QStringLiteral("BtnVoltar"));
    rodape->addWidget(m_salvar);
    rodape->addWidget(voltar);
    lay->addLayout(rodape);

    // The year box starts from the client record, and falls back to the current year when reading
    // that record throws.
    try {
        m_ano->setText(m_dm.cliente().mexer.trimmed());
    } catch (const std::exception&) {
        m_ano->setText(QString::number(QDate::currentDate().year()));
    }
    connect(pesquisar, &QPushButton::clicked, this, &TFrmCorrigirParecerLicitacao::carregar);
    // Changing the bimester reloads right away, and any unsaved edits in m_linhas are discarded.
    connect(m_bimestre, &QComboBox::currentIndexChanged, this, [this](int) { carregar(); });
    connect(apagar, &QAction::triggered, this, &TFrmCorrigirParecerLicitacao::apagarCampo);
    connect(m_salvar, &QPushButton::clicked, this, &TFrmCorrigirParecerLicitacao::salvar);
    connect(voltar, &QPushButton::clicked, this, &QDialog::close);
    connect(m_grade, &QTableWidget::cellChanged, this, &TFrmCorrigirParecerLicitacao::celulaEditada);
    // Shows a help text for the three editable columns and clears it for every other column.
    connect(m_grade, &QTableWidget::currentCellChanged, this, [this](int, int c, int, int) {
        switch (c) {
        case cCodParecer:
            m_ajuda->setText(QStringLiteral("Número sequencial de parecer por licitação (Não pode haver quebra de "
                                            "sequência por licitação)."));
            break;
        case cDoc:
            m_ajuda->setText(QStringLiteral("Preencher com o Número do Documento do Responsável"));
            break;
        case cTipoDoc:
            m_ajuda->setText(QStringLiteral("Selecione o Tipo de Documento do Resposável"));
            break;
        default:
            m_ajuda->clear();
        }
    });
    // The first addItem already made index 0 current, so this emits no currentIndexChanged and the
    // first load has to be started explicitly.
    m_bimestre->setCurrentIndex(0);
    carregar();
}

void TFrmCorrigirParecerLicitacao::carregar()
{
    try {
        // The combo index is zero-based, so the first entry is bimester 1. A non-numeric year
        // reads as 0. If the query throws, the error is shown and the grid is left empty.
        m_lidas = listarPareceres(m_dm.conexao(), m_ano->text().trimmed().toInt(), m_bimestre->currentIndex() + 1,
                                  m_proclic->text());
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
        m_lidas.clear();
    }
    // m_linhas starts as a copy of m_lidas, so salvar can compare each changed row with its read
    // state.
    m_linhas = m_lidas;
    m_alteradas.clear();
    mostrarLinhas();
}

void TFrmCorrigirParecerLicitacao::mostrarLinhas()
{
    m_preenchendo = true;
    m_grade->setRowCount(int(m_linhas.size()));
    for (int r = 0; r < int(m_linhas.size()); ++r) {
        const LinhaParecer& l = m_linhas[size_t(r)];
        const QStringList v = {l.CODPARECER ? QString::number(*l.CODPARECER) : QString(), l.PARECERRESPDOC,
                               l.PARECERRESPTPDOC, l.NOME, l.PROCLIC, l.NUMPRO, l.ANO,
                               l.DTEDITAL.toString(QStringLiteral("dd/MM/yyyy")), l.DTREAL.toString(QStringLiteral("dd/MM/yyyy")),
                               l.LICIT, l.SESSAO ? QString::number(*l.SESSAO) : QString()};
        for (int c = 0; c < v.size(); ++c) {
            auto* it = new QTableWidgetItem(v[c]);
            // Only the first three columns, up to cTipoDoc, stay editable.
            if (c > cTipoDoc)
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            if ((c == cDoc || c == cTipoDoc) && parecerComErro(l))
                it->setBackground(QColor(255, 85, 85));
            m_grade->setItem(r, c, it);
        }
    }
    m_preenchendo = false;
    m_contagem->setText(QString::number(m_linhas.size()) + QStringLiteral(" Registros Encontrados..."));
}

void TFrmCorrigirParecerLicitacao::celulaEditada(int row, int col)
{
    // Skips the signals caused by mostrarLinhas, and edits to rows or items that do not exist.
    if (m_preenchendo || row < 0 || row >= int(m_linhas.size()) || !m_grade->item(row, col))
        return;
    LinhaParecer& l = m_linhas[size_t(row)];
    const QString t = m_grade->item(row, col)->text().trimmed();
    if (col == cCodParecer) {
        bool ok = false;
        const int v = t.toInt(&ok);
        // Empty or non-numeric text clears the sequence. For example, "7" stores 7 and "7a" stores
        // nothing.
        l.CODPARECER = t.isEmpty() || !ok ? std::nullopt : std::optional<int>(v);
    } else if (col == cDoc) {
        l.PARECERRESPDOC = t;
    } else if (col == cTipoDoc) {
        const QString tipo = t.toUpper();
        // Only "O", "C" or empty is accepted, after upper-casing. Any other text keeps the old
        // type, and the redraw puts the old text back in the cell.
        l.PARECERRESPTPDOC = (tipo == QLatin1String("O") || tipo == QLatin1String("C") || tipo.isEmpty())
                               ? tipo : l.PARECERRESPTPDOC;
    } else {
        return;
    }
    m_alteradas.insert(size_t(row));
    // The redraw is queued so the grid's items are not replaced while it is still emitting
    // cellChanged for one of them.
    QMetaObject::invokeMethod(this, [this] { mostrarLinhas(); }, Qt::QueuedConnection);
}

void TFrmCorrigirParecerLicitacao::apagarCampo()
{
    const int r = m_grade->currentRow();
    const int c = m_grade->currentColumn();
    // Acts only on the three editable columns.
    if (r < 0 || r >= int(m_linhas.size()) || c > cTipoDoc)
        return;
    LinhaParecer& l = m_linhas[size_t(r)];
    if (c == cCodParecer)
        l.CODPARECER.reset();
    else if (c == cDoc)
        l.PARECERRESPDOC.clear();
    else
        l.PARECERRESPTPDOC.clear();
    m_alteradas.insert(size_t(r));
    mostrarLinhas();
}

void TFrmCorrigirParecerLicitacao::salvar()
{
    std::vector<EdicaoParecer> edicoes;
    // A row that was edited back to its read value is not sent.
    for (size_t i : m_alteradas)
        if (!(m_linhas[i] == m_lidas[i]))
            edicoes.push_back({m_lidas[i], m_linhas[i]});
    try {
        gravarPareceres(m_dm.conexao(), edicoes);
    } catch (const ErroAjusteLicitacao& e) {
        mostrar(this, QStringLiteral("Aviso"), e.texto(), Icone::Aviso);
        return;
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
        return;
    }
    mostrar(this, tituloAplicacao(), QStringLiteral("Alteração Salva Com Sucesso!"));
    // Reloading resets m_lidas to the stored state and clears m_alteradas.
    carregar();
}

} // namespace vestra::ui
