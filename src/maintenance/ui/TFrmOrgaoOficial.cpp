/*
 * Builds and runs the dialog that lists, inserts, alters and deletes official publication bodies,
 * with a read-only grid above a form for one record. carregar fills m_linhas and the grid from
 * listarOrgaosOficiais and puts the dialog in browse mode; picking a row copies it into m_atual,
 * and mostrarLinha shows it. inserir and alterar set m_novo and m_chave, show m_atual and switch
 * to edit mode through habilitar(true). confirmar checks the typed text, copies the form back with
 * lerCampos and hands m_atual to gravarOrgaoOficial. A good save and cancelar both end in
 * carregar, which leaves edit mode; a failed save stays in edit mode and keeps what was typed.
 */
#include "maintenance/ui/TFrmOrgaoOficial.h"
#include "maintenance/CampoDigitado.h"

#include "maintenance/ui/ErroCadastro.h"
#include "maintenance/ui/TFrmSelecLicitacao.h"
#include "shell/DataModule.h"
#include "shell/ui/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vestra::ui {

using namespace maintenance;

namespace {

// Gives empty text for an unset value, so a missing number shows as a blank cell rather than 0.
QString opt(const std::optional<int>& v) { return v ? QString::number(*v) : QString(); }
// An invalid date, which is what lerData returns for blank or unreadable text, shows as blank.
// Valid dates use the same dd/MM/yyyy pattern that lerData parses, so a date shown and read back
// comes out the same.
QString dataTexto(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QDate lerData(const QString& s) { return QDate::fromString(s.trimmed(), QStringLiteral("dd/MM/yyyy")); }
// Surrounding spaces are ignored. Any text toInt cannot read, blank included, becomes nullopt
// rather than 0: " 12 " gives 12, while "12a" gives no value.
std::optional<int> lerInteiro(const QString& s)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

} // namespace

TFrmOrgaoOficial::TFrmOrgaoOficial(shell::DataModule& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmOrgaoOficial"));
    setWindowTitle(QStringLiteral("  ÓRGÃO OFICIAL"));
    // Default procurement picker: a modal TFrmSelecLicitacao on the given parent, which yields the
    // chosen row only when the picker is accepted. localizarFornecedor gets no default here.
    selecionarLicitacao = [this](QWidget* pai) -> std::optional<LicitacaoLista> {
        TFrmSelecLicitacao sel(m_dm, pai);
        if (sel.exec() == QDialog::Accepted)
            return sel.escolhida();
        return std::nullopt;
    };
    auto* lay = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    int linha = 0;
    // Adds a labelled line edit on the next grid row. linha is captured by reference, so each call
    // moves down one row, and code after a call reaches that row as linha - 1.
    auto edit = [&](const QString& rotulo, const QString& nome) {
        auto* ed = new QLineEdit(this);
        ed->setObjectName(nome);
        form->addWidget(new QLabel(rotulo, this), linha, 0);
        form->addWidget(ed, linha, 1);
        ++linha;
        return ed;
    };
    m_idpessoa = edit(QStringLiteral("Entidade TCE"), QStringLiteral("EdIdPessoa"));
    m_codigo = edit(QStringLiteral("Código"), QStringLiteral("EdCodigo"));
    m_codif = edit(QStringLiteral("Fornecedor"), QStringLiteral("EdCodif"));
    m_btnFornecedor = new QToolButton(this);
    m_btnFornecedor->setObjectName(QStringLiteral("BtnFornecedor"));
    m_btnFornecedor->setToolTip(QStringLiteral("Consulta tabela de fornecedores"));
    m_btnFornecedor->setText(QStringLiteral("..."));
    // The supplier search button and the supplier name label sit beside the supplier box, on the
    // row the last edit() call used.
    form->addWidget(m_btnFornecedor, linha - 1, 2);
    m_nome = new QLabel(this);
    m_nome->setObjectName(QStringLiteral("LblNome"));
    form->addWidget(m_nome, linha - 1, 3);
    m_dtini = edit(QStringLiteral("Data de Início"), QStringLiteral("EdDtIni"));
    m_tipo = new QComboBox(this);
    m_tipo->setObjectName(QStringLiteral("CbTipoOrgao"));
    // Index 0 is a blank entry meaning no type, so the combo index of each later entry equals the
    // TIPOORGAO value (see mostrarLinha and lerCampos).
    m_tipo->addItem(QString());
    for (const QString& t : tiposOrgao())
        m_tipo->addItem(t);
    form->addWidget(new QLabel(QStringLiteral("Tipo de Órgão"), this), linha, 0);
    form->addWidget(m_tipo, linha, 1);
    ++linha;
    m_proclic = edit(QStringLiteral("Nº Proc. Licitatório"), QStringLiteral("EdProclic"));
    m_btnLicitacao = new QToolButton(this);
    m_btnLicitacao->setObjectName(QStringLiteral("BtnLicitacao"));
    m_btnLicitacao->setToolTip(QStringLiteral("Consulta tabela de licitações"));
    m_btnLicitacao->setText(QStringLiteral("..."));
    form->addWidget(m_btnLicitacao, linha - 1, 2);
    m_lei = edit(QStringLiteral("Nº da Lei"), QStringLiteral("EdLei"));
    m_dtlei = edit(QStringLiteral("Data da Lei"), QStringLiteral("EdDtLei"));
    m_anolei = edit(QStringLiteral("Ano da Lei"), QStringLiteral("EdAnoLei"));
    m_obs = edit(QStringLiteral("Observação"), QStringLiteral("EdObs"));
    m_dtbaixa = edit(QStringLiteral("Data da Baixa"), QStringLiteral("EdDtBaixa"));
    m_motivo = edit(QStringLiteral("Motivo da Baixa"), QStringLiteral("EdMotivoBaixa"));
    lay->addLayout(form);
    m_grade = new QTableWidget(this);
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    m_grade->setColumnCount(9);
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Entidade TCE"), QStringLiteral("Fornecedor"),
                                        QStringLiteral("Data de Início"), QStringLiteral("Proc. Licit."),
                                        QStringLiteral("Tipo de Órgão"), QStringLiteral("Lei"), QStringLiteral("Data da Lei"),
                                        QStringLiteral("Ano da Lei")});
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The grid is read-only; records change only through the form and confirmar.
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lay->addWidget(m_grade);
    auto* botoes = new QHBoxLayout;
    auto botao = [&](const QString& t, const QString& n) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(n);
        botoes->addWidget(b);
        return b;
    };
    m_inserir = botao(QStringLiteral("&Inserir"), QStringLiteral("BtnInserir"));
    m_alterar = botao(QStringLiteral("&Alterar"), QStringLiteral("BtnAlterar"));
    m_excluir = botao(QStringLiteral("&Excluir"), QStringLiteral("BtnExcluir"));
    m_localizar = botao(QStringLiteral("&Localizar"), QStringLiteral("BtnLocalizar"));
    m_imprimir = botao(QStringLiteral("Im&primir"), QStringLiteral("BtnImprimir"));
    m_ok = botao(QStringLiteral("&Confirmar"), QStringLiteral("BtnOk"));
    m_cancel = botao(QStringLiteral("Cancela&r"), QStringLiteral("BtnCancel"));
    m_fechar = botao(QStringLiteral("Fechar"), QStringLiteral("BtnFechar"));
    lay->addLayout(botoes);

    connect(m_inserir, &QPushButton::clicked, this, &TFrmOrgaoOficial::inserir);
    connect(m_alterar, &QPushButton::clicked, this, &TFrmOrgaoOficial::alterar);
    connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this](int, int) { alterar(); });
    connect(m_excluir, &QPushButton::clicked, this, &TFrmOrgaoOficial::excluir);
    connect(m_ok, &QPushButton::clicked, this, &TFrmOrgaoOficial::confirmar);
    connect(m_cancel, &QPushButton::clicked, this, &TFrmOrgaoOficial::cancelar);
    connect(m_fechar, &QPushButton::clicked, this, &QDialog::close);
    connect(m_localizar, &QPushButton::clicked, this, [this] { mostrar(this, tituloAplicacao(), emDesenvolvimento()); });
    connect(m_imprimir, &QPushButton::clicked, this, [this] { mostrar(this, tituloAplicacao(), emDesenvolvimento()); });
    // Applies in browse mode only. While editing, the grid is disabled and m_atual holds unsaved
    // input that a row change must not replace. The bounds check covers the -1 row Qt reports when
    // the table is empty.
    connect(m_grade, &QTableWidget::currentCellChanged, this, [this](int r, int, int, int) {
        if (!m_edicao && r >= 0 && r < int(m_linhas.size())) {
            m_atual = m_linhas[size_t(r)];
            mostrarLinha();
        }
    });
    // A process number typed over one chosen by the search no longer names
    // that procurement: the save then asks for it again.
    connect(m_proclic, &QLineEdit::textEdited, this, [this](const QString&) { m_atual.NUMLIC.reset(); });
    connect(m_proclic, &QLineEdit::editingFinished, this, &TFrmOrgaoOficial::verificarProcesso);
    // Works only in edit mode and only when a search is installed. It passes the current supplier
    // text, and a result fills both the supplier code and the name label.
    connect(m_btnFornecedor, &QToolButton::clicked, this, [this] {
        if (!m_edicao || !localizarFornecedor)
            return;
        if (auto f = localizarFornecedor(this, m_codif->text())) {
            m_codif->setText(QString::number(f->first));
            m_nome->setText(f->second);
        }
    });
    // The chosen NUMLIC goes straight into m_atual, because lerCampos never reads it from the
    // form. setText does not emit textEdited, so the reset connected above is not triggered.
    connect(m_btnLicitacao, &QToolButton::clicked, this, [this] {
        if (!m_edicao || !selecionarLicitacao)
            return;
        if (auto l = selecionarLicitacao(this)) {
            m_atual.NUMLIC = l->NUMLIC;
            m_proclic->setText(l->PROCLIC);
        }
    });
    carregar();
}

void TFrmOrgaoOficial::carregar()
{
    // On failure the error is shown and the dialog carries on with an empty list rather than stale
    // rows.
    try {
        m_linhas = listarOrgaosOficiais(m_dm.conexao());
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
        m_linhas.clear();
    }
    // Cells follow m_linhas in order, so grid row r is m_linhas[r]; alterar and excluir rely on
    // this.
    m_grade->setRowCount(int(m_linhas.size()));
    for (int r = 0; r < int(m_linhas.size()); ++r) {
        const OrgaoOficial& o = m_linhas[size_t(r)];
        const QStringList v = {QString::number(o.CODIGO), opt(o.IDPESSOA), opt(o.CODIF), dataTexto(o.DTINI), o.PROCLIC,
                               opt(o.TIPOORGAO), opt(o.LEI), dataTexto(o.DTLEI), o.ANOLEI};
        for (int c = 0; c < v.size(); ++c)
            m_grade->setItem(r, c, new QTableWidgetItem(v[c]));
    }
    // Returns to browse mode before row 0 is selected, so the currentCellChanged handler is not
    // blocked by m_edicao.
    habilitar(false);
    if (!m_linhas.empty()) {
        m_grade->setCurrentCell(0, 0);
        m_atual = m_linhas.front();
    } else {
        // With no rows, the form shows an empty record.
        m_atual = {};
    }
    mostrarLinha();
}

void TFrmOrgaoOficial::mostrarLinha()
{
    const OrgaoOficial& o = m_atual;
    m_idpessoa->setText(opt(o.IDPESSOA));
    m_codigo->setText(QString::number(o.CODIGO));
    m_codif->setText(opt(o.CODIF));
    m_nome->setText(o.NOME);
    m_dtini->setText(dataTexto(o.DTINI));
    // Only values 1 to 4 select an entry; an unset or out-of-range type shows the blank entry 0.
    m_tipo->setCurrentIndex(o.TIPOORGAO && *o.TIPOORGAO >= 1 && *o.TIPOORGAO <= 4 ? *o.TIPOORGAO : 0);
    m_proclic->setText(o.PROCLIC);
    m_lei->setText(opt(o.LEI));
    m_dtlei->setText(dataTexto(o.DTLEI));
    m_anolei->setText(o.ANOLEI);
    m_obs->setText(o.OBS);
    m_dtbaixa->setText(dataTexto(o.DTBAIXA));
    m_motivo->setText(o.MOTIVOBAIXA);
}

void TFrmOrgaoOficial::lerCampos()
{
    // Writes every typed field back into m_atual. CODIGO, NOME and NUMLIC keep their values
    // because they are not typed here.
    OrgaoOficial& o = m_atual;
    o.IDPESSOA = lerInteiro(m_idpessoa->text());
    o.CODIF = lerInteiro(m_codif->text());
    o.DTINI = lerData(m_dtini->text());
    // This is the reverse of mostrarLinha: combo index 3 stores TIPOORGAO 3, and the blank index 0
    // stores no value.
    o.TIPOORGAO = m_tipo->currentIndex() > 0 ? std::optional<int>(m_tipo->currentIndex()) : std::nullopt;
    o.PROCLIC = m_proclic->text().trimmed();
    o.LEI = lerInteiro(m_lei->text());
    o.DTLEI = lerData(m_dtlei->text());
    o.ANOLEI = m_anolei->text().trimmed();
    o.OBS = m_obs->text();
    o.DTBAIXA = lerData(m_dtbaixa->text());
    o.MOTIVOBAIXA = m_motivo->text();
}

void TFrmOrgaoOficial::habilitar(bool edicao)
{
    // m_edicao gates the two lookups, the process check and confirmar, and it makes the row-change
    // handler ignore rows.
    m_edicao = edicao;
    for (QWidget* w : std::initializer_list<QWidget*>{m_idpessoa, m_codif, m_dtini, m_tipo, m_proclic, m_lei, m_dtlei,
                                                      m_anolei, m_obs, m_dtbaixa, m_motivo, m_btnFornecedor,
                                                      m_btnLicitacao})
        w->setEnabled(edicao);
    // The code is never typed; the box only shows the value of the record in the form.
    m_codigo->setEnabled(false);
    m_ok->setEnabled(edicao);
    m_cancel->setEnabled(edicao);
    for (QPushButton* b : {m_inserir, m_alterar, m_excluir, m_localizar, m_imprimir, m_fechar})
        b->setEnabled(!edicao);
    // Disabling the grid keeps the selection from moving under an edit in progress.
    m_grade->setEnabled(!edicao);
}

void TFrmOrgaoOficial::inserir()
{
    // Starts from an empty record with no original key. gravarOrgaoOficial then receives m_novo
    // true and an empty m_chave.
    m_atual = {};
    m_chave.reset();
    m_novo = true;
    mostrarLinha();
    habilitar(true);
    m_idpessoa->setFocus();
}

void TFrmOrgaoOficial::alterar()
{
    // Acts on the grid's current row; with no row, or a row out of range, nothing happens.
    const int r = m_grade->currentRow();
    if (r < 0 || r >= int(m_linhas.size()))
        return;
    m_atual = m_linhas[size_t(r)];
    // Records the stored row's key as it was before editing: IDPESSOA (0 when unset) and CODIGO.
    // It reaches gravarOrgaoOficial unchanged even if Entidade TCE is retyped.
    m_chave = std::make_pair(m_atual.IDPESSOA.value_or(0), m_atual.CODIGO);
    m_novo = false;
    mostrarLinha();
    habilitar(true);
}

// Maps a field name from ErroOrgaoOficial::campo to the widget that should get focus. PROCLIC and
// NUMLIC both map to the process box. Any other name gives null, so focus does not move.
QWidget* TFrmOrgaoOficial::campo(const QString& nome) const
{
    if (nome == QLatin1String("IDPESSOA"))
        return m_idpessoa;
    if (nome == QLatin1String("CODIF"))
        return m_codif;
    if (nome == QLatin1String("PROCLIC") || nome == QLatin1String("NUMLIC"))
        return m_proclic;
    if (nome == QLatin1String("LEI"))
        return m_lei;
    if (nome == QLatin1String("ANOLEI"))
        return m_anolei;
    if (nome == QLatin1String("DTLEI"))
        return m_dtlei;
    return nullptr;
}

void TFrmOrgaoOficial::confirmar()
{
    // Does nothing outside edit mode.
    if (!m_edicao)
        return;
    // What was typed must read as what the box holds: a number, a date.
    struct Digitado {
        QLineEdit* caixa;
        const char* rotulo;
        bool data;
    };
    // The boxes are checked in form order, and the check stops at the first problem, so only one
    // warning shows and focus goes to that box. This must run before lerCampos, because lerInteiro
    // and lerData quietly turn unreadable text into no value.
    for (const Digitado& d : {Digitado{m_idpessoa, "Entidade TCE", false}, Digitado{m_codif, "Fornecedor", false},
                              Digitado{m_dtini, "Data de Início", true}, Digitado{m_lei, "Nº da Lei", false},
                              Digitado{m_dtlei, "Data da Lei", true}, Digitado{m_dtbaixa, "Data da Baixa", true}}) {
        const QString rotulo = QString::fromUtf8(d.rotulo);
        const QString problema = d.data ? maintenance::problemaData(rotulo, d.caixa->text())
                                        : maintenance::problemaInteiro(rotulo, d.caixa->text());
        if (!problema.isEmpty()) {
            mostrar(this, QStringLiteral("Aviso"), problema, Icone::Aviso);
            d.caixa->setFocus();
            return;
        }
    }
    lerCampos();
    try {
        // On success the stored record replaces m_atual. Errors split into two kinds:
        // ErroOrgaoOficial names the field to focus, and any other exception is reported
        // generically.
        m_atual = gravarOrgaoOficial(m_dm.conexao(), m_atual, m_novo, m_chave);
    } catch (const ErroOrgaoOficial& e) {
        mostrar(this, QStringLiteral("Aviso"), e.texto(), Icone::Aviso);
        if (QWidget* w = campo(e.campo()))
            w->setFocus();
        return;
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
        // Edit mode stays on after either kind of error, so the typed values survive for another
        // try.
        mostrar(this, QStringLiteral("Erro"), QStringLiteral("Erro ao Gravar o Registro!"), Icone::Erro);
        return;
    }
    // After a good save, cancelar clears m_novo and m_chave and reloads, which leaves edit mode.
    cancelar();
}

void TFrmOrgaoOficial::cancelar()
{
    // Drops any unsaved edit: the reload replaces m_atual and the form with the first stored row.
    m_novo = false;
    m_chave.reset();
    carregar();
}

void TFrmOrgaoOficial::excluir()
{
    const int r = m_grade->currentRow();
    // Deleting is a browse-mode action and needs a valid current row.
    if (m_edicao || r < 0 || r >= int(m_linhas.size()))
        return;
    if (!perguntar(this, QStringLiteral("Exclusão"), QStringLiteral("Confirma a Exclusão do Registro Selecionado?")))
        return;
    const OrgaoOficial o = m_linhas[size_t(r)];
    try {
        // The key uses IDPESSOA 0 when unset, the same way alterar builds m_chave.
        excluirOrgaoOficial(m_dm.conexao(), o.IDPESSOA.value_or(0), o.CODIGO);
        mostrar(this, QStringLiteral("Excluído"), QStringLiteral("Registro Excluído com Sucesso!"));
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
        mostrar(this, QStringLiteral("Erro"), QStringLiteral("Erro ao Excluir o Registro!"), Icone::Erro);
    }
    // Reloads whether or not the delete succeeded, so the grid shows what is actually stored.
    carregar();
}

void TFrmOrgaoOficial::verificarProcesso()
{
    if (!m_edicao)
        return;
    try {
        // A returned message is only a warning: focus goes back to the process box, but the text
        // is kept and the save is not blocked by this check.
        if (const auto msg = verificarProcessoOrgao(m_dm.conexao(), m_proclic->text())) {
            mostrar(this, QStringLiteral("Aviso"), *msg, Icone::Aviso);
            m_proclic->setFocus();
        }
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
    }
}

} // namespace vestra::ui
