/*
 * Edits the rows of one of three movement tables, chosen by radio button. carregarMovimentos
 * supplies the columns, each with a type and an editable flag, and the rows as values, which the
 * grid shows as text. Each item keeps its row index in Qt::UserRole, and itemChanged collects the
 * edited rows in m_alteradas. salvar turns the changed text of editable columns back into typed
 * values and sends all changes at once to gravarMovimentos. After a successful save the grid is
 * emptied until it is loaded again.
 */
#include "maintenance/ui/TFrmMovimentosPPA.h"

#include "shell/DataModule.h"
#include "shell/ui/Mensagens.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vestra::ui {

using maintenance::TabelaMovimento;

namespace {

const QString kData = QStringLiteral("dd/MM/yyyy");

// Converts a value to display text: null is blank, dates use dd/MM/yyyy, timestamps add hh:mm:ss,
// and decimals use their own toString. salvar compares the typed text with this text to find
// untouched cells.
QString textoValor(const QVariant& v)
{
    if (v.isNull())
        return QString();
    if (v.canConvert<db::Decimal>() && v.userType() == qMetaTypeId<db::Decimal>())
        return v.value<db::Decimal>().toString();
    if (v.userType() == QMetaType::QDate)
        return v.toDate().toString(kData);
    if (v.userType() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    return v.toString();
}

// The typed text as a value of the column's type; false when it is not one.
bool valorDigitado(const QString& t, db::ColumnType tipo, QVariant& out)
{
    const QString s = t.trimmed();
    // Blank input becomes a null value and is always accepted.
    if (s.isEmpty()) {
        out = QVariant();
        return true;
    }
    bool ok = true;
    switch (tipo) {
    case db::ColumnType::SmallInt:
    case db::ColumnType::Integer:
    case db::ColumnType::BigInt:
        out = s.toLongLong(&ok);
        return ok;
    case db::ColumnType::Numeric: {
        db::Decimal d;
        ok = db::Decimal::parse(s, d);
        out = QVariant::fromValue(d);
        return ok;
    }
    case db::ColumnType::Float:
    case db::ColumnType::Double:
        // Floating-point input is parsed with the Brazilian locale, so "1.234,5" gives 1234.5.
        out = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(s, &ok);
        return ok;
    case db::ColumnType::Date: {
        const QDate d = QDate::fromString(s, kData);
        out = d;
        return d.isValid();
    }
    case db::ColumnType::Timestamp: {
        QDateTime d = QDateTime::fromString(s, QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        // A timestamp typed with only its date part is taken at midnight.
        if (!d.isValid())
            d = QDateTime(QDate::fromString(s, kData), QTime(0, 0));
        out = d;
        return d.isValid();
    }
    default:
        out = t; // text keeps what was typed, blanks included
        return true;
    }
}

} // namespace

TFrmMovimentosPPA::TFrmMovimentosPPA(shell::DataModule& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    // montar must run first, because carregar fills m_grade, which montar creates.
    montar();
    carregar();
}

// The index is the enum's value, which matches the order in which montar creates the buttons.
QRadioButton* TFrmMovimentosPPA::opcao(TabelaMovimento t) const { return m_opcoes[int(t)]; }

void TFrmMovimentosPPA::montar()
{
    setObjectName(QStringLiteral("FrmMovimentosPPA"));
    setWindowTitle(QStringLiteral("  Movimento de Programas/Metas/Ações"));
    resize(1000, 560);

    auto* grupo = new QGroupBox(QStringLiteral(" Opções de Arquivos"), this);
    auto* layGrupo = new QHBoxLayout(grupo);
    const char* nomes[] = {"Movimento Programa", "Movimento Indicador", "Movimento Ação"};
    const char* objetos[] = {"RbPrograma", "RbIndicador", "RbAcao"};
    for (int i = 0; i < 3; ++i) {
        m_opcoes[i] = new QRadioButton(QString::fromUtf8(nomes[i]), grupo);
        m_opcoes[i]->setObjectName(QString::fromLatin1(objetos[i]));
        layGrupo->addWidget(m_opcoes[i]);
        // The first option is checked before its toggled connection exists, so construction does
        // not trigger a load through escolher; the constructor loads instead.
        m_opcoes[i]->setChecked(i == 0);
        connect(m_opcoes[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Only the button being turned on acts; the one turned off also emits toggled.
            if (on)
                escolher(TabelaMovimento(i));
        });
    }
    auto* carregar = new QPushButton(QStringLiteral("&Carregar Dados"), this);
    carregar->setObjectName(QStringLiteral("BtnCarregar"));
    carregar->setToolTip(QStringLiteral("Carregar no grid os registros da tabela selecionada"));
    // The button is not auto-default, so it is never made the dialog's default button, and Enter
    // does not press it.
    carregar->setAutoDefault(false);
    connect(carregar, &QPushButton::clicked, this, &TFrmMovimentosPPA::carregar);

    m_grade = new QTableWidget(0, 0, this);
    m_grade->setObjectName(QStringLiteral("GrdMovimentos"));
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_grade, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (!m_carregando && it)
            m_alteradas.insert(it->data(Qt::UserRole).toInt());
    });

    auto botao = [this](const QString& nome, const QString& t) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        return b;
    };
    auto* salvar = botao(QStringLiteral("BtnSalvar"), QStringLiteral("&Salvar"));
    auto* cancelar = botao(QStringLiteral("BtnCancelar"), QStringLiteral("Cancela&r"));
    auto* sair = botao(QStringLiteral("BtnSair"), QStringLiteral("Sair (Esc)"));
    connect(salvar, &QPushButton::clicked, this, &TFrmMovimentosPPA::salvar);
    connect(cancelar, &QPushButton::clicked, this, &TFrmMovimentosPPA::cancelar);
    // Sair rejects the dialog, as Esc does in a QDialog.
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);

    auto* topo = new QHBoxLayout;
    topo->addWidget(grupo, 1);
    topo->addWidget(carregar);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(salvar);
    rodape->addWidget(cancelar);
    rodape->addWidget(sair);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addWidget(m_grade, 1);
    lay->addLayout(rodape);
}

void TFrmMovimentosPPA::escolher(TabelaMovimento t)
{
    m_tabela = t;
    carregar();
}

void TFrmMovimentosPPA::carregar()
{
    // Pending edits are dropped on every load, including when the table is switched.
    m_alteradas.clear();
    try {
        m_movimentos = maintenance::carregarMovimentos(m_dm.conexao(), m_tabela);
    } catch (const std::exception& e) {
        // When the read fails, the grid is rebuilt with no columns and no rows.
        m_movimentos = {};
        mostrarErro(this, e);
    }
    m_carregando = true;
    // clear removes the items and headers, and the row count is reset before the columns change.
    m_grade->clear();
    m_grade->setRowCount(0);
    m_grade->setColumnCount(int(m_movimentos.colunas.size()));
    QStringList titulos;
    for (const auto& c : m_movimentos.colunas)
        titulos << c.nome;
    m_grade->setHorizontalHeaderLabels(titulos);
    m_grade->setRowCount(int(m_movimentos.linhas.size()));
    for (int r = 0; r < int(m_movimentos.linhas.size()); ++r) {
        const auto& linha = m_movimentos.linhas[size_t(r)];
        for (int c = 0; c < int(linha.size()); ++c) {
            auto* it = new QTableWidgetItem(textoValor(linha[size_t(c)]));
            // The row index lets itemChanged report which row of m_movimentos.linhas was edited.
            it->setData(Qt::UserRole, r);
            // In the program movements only the reference month may be typed.
            if (!m_movimentos.colunas[size_t(c)].editavel)
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            m_grade->setItem(r, c, it);
        }
    }
    m_carregando = false;
}

bool TFrmMovimentosPPA::salvar()
{
    if (QWidget* ed = m_grade->focusWidget(); ed && ed != m_grade)
        m_grade->setFocus(); // closes an open editor, storing what it holds
    std::vector<maintenance::AlteracaoMovimento> alteracoes;
    // Each recorded row yields one change, even when every edited cell turns out to match the
    // value as read.
    for (int r : m_alteradas) {
        maintenance::AlteracaoMovimento a;
        a.lida = m_movimentos.linhas[size_t(r)];
        a.nova = a.lida;
        for (int c = 0; c < int(m_movimentos.colunas.size()); ++c) {
            const auto& col = m_movimentos.colunas[size_t(c)];
            if (!col.editavel)
                continue;
            const QString t = m_grade->item(r, c) ? m_grade->item(r, c)->text() : QString();
            if (t == textoValor(a.lida[size_t(c)]))
                continue; // untouched: the value as read, exactly
            // The first invalid cell stops the save: it is made current and reported, and nothing
            // is stored.
            if (!valorDigitado(t, col.tipo, a.nova[size_t(c)])) {
                m_grade->setCurrentCell(r, c);
                mostrar(this, QStringLiteral("Erro"), QStringLiteral("'%1' não é um valor válido para o campo %2.").arg(t, col.nome),
                        Icone::Erro);
                return false;
            }
        }
        alteracoes.push_back(std::move(a));
    }
    maintenance::ResultadoMovimentos res;
    try {
        // All changes go in one call, together with the loaded columns and rows.
        res = maintenance::gravarMovimentos(m_dm.conexao(), m_tabela, m_movimentos, alteracoes);
    } catch (const std::exception& e) {
        // An exception counts as one failure, so it takes the same path as a failed store.
        res.falhas = 1;
        res.erro = QString::fromUtf8(e.what());
    }
    if (res.falhas > 0) {
        // Nothing was stored; the edits stay on screen to be corrected.
        mostrar(this, QStringLiteral("Erro"), QStringLiteral("Erro ao Gravar o Registro!"), Icone::Erro);
        return false;
    }
    mostrar(this, QString(), QStringLiteral("Salvo com sucesso!"), Icone::Informacao);
    // After a save the grid is emptied; Carregar Dados or switching table shows the stored data
    // again.
    cancelar();
    return true;
}

void TFrmMovimentosPPA::cancelar()
{
    m_alteradas.clear();
    // Rows are cleared, but the column list is kept; m_carregando masks the signals of the reset.
    m_movimentos.linhas.clear();
    m_carregando = true;
    m_grade->setRowCount(0);
    m_carregando = false;
}

} // namespace vestra::ui
