/*
 * Runs a one-record-at-a-time editor over the miscellaneous laws, which are read through the data
 * module's connection. The list is held in memory and reloaded after each save or delete, with
 * m_atual indexing the record shown. mostrarAtual copies that record, or a blank one when m_atual
 * is -1, into the fields. m_editando separates two modes: the navigation, include, alter and
 * delete slots return at once while it is set, and lerCampos and confirmar turn the fields back
 * into a record, validate it and write it. The close button cancels an edit instead of closing
 * while editing.
 */
#include "maintenance/CampoDigitado.h"
#include "maintenance/ui/LeisDiversasJanela.h"

#include "maintenance/ui/ErroCadastro.h"
#include "shell/DataModule.h"
#include "shell/ErrorTranslator.h"
#include "shell/ui/Mensagens.h"
#include "shell/ui/ModoEdicao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vestra::ui {

using maintenance::LeiDiversa;

namespace {

// The same day/month/year layout as the mask of campoData, so a date that mostrarAtual writes fits
// the mask.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");
const QString kAtencao = QStringLiteral("Atenção");

// A date field whose mask holds two, two and four digits between fixed slashes, with '_' in places
// not yet typed.
QLineEdit* campoData(QWidget* pai, const QString& nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setMaximumWidth(110);
    return e;
}

// True when nothing but the mask's slashes and whitespace is left: "  /  /    " is blank once the
// '/' are removed and it is trimmed, while a partly typed "12/  /    " is not blank and goes on to
// problemaData.
bool dataEmBranco(const QString& t)
{
    QString s = t;
    s.remove(QChar('/'));
    return s.trimmed().isEmpty();
}

} // namespace

// montar must run first, because recarregar and modoVisao work on its widgets. No code is sought
// at load, so the first record is shown when any exist.
TFrmLeisDiversas::TFrmLeisDiversas(shell::DataModule& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    montar();
    recarregar(std::nullopt);
    modoVisao();
}

void TFrmLeisDiversas::montar()
{
    setObjectName(QStringLiteral("FrmLeisDiversas"));
    setWindowTitle(QStringLiteral("  CADASTRO DE DOCUMENTOS DIVERSOS DO KOVA"));
    resize(760, 560);

    // A plain line edit limited to the given number of characters.
    auto linha = [this](const QString& nome, int largura) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        e->setMaxLength(largura);
        return e;
    };
    m_lei = linha(QStringLiteral("EdLei"), 12);
    m_dtLei = campoData(this, QStringLiteral("EdDtLei"));
    m_dtEnvio = campoData(this, QStringLiteral("EdDtEnvio"));
    m_dtAprov = campoData(this, QStringLiteral("EdDtAprov"));
    m_dtPub = campoData(this, QStringLiteral("EdDtPub"));
    m_veicPub = linha(QStringLiteral("EdVeicPub"), 100);
    m_justifica = new QPlainTextEdit(this);
    m_justifica->setObjectName(QStringLiteral("MmJustifica"));
    m_anoIni = linha(QStringLiteral("EdAnoIni"), 4);
    // Only up to four digits can be typed, and problemaInteiro still checks the text when it is
    // saved.
    m_anoIni->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), m_anoIni));
    m_anoIni->setMaximumWidth(70);
    m_descrAnexo = linha(QStringLiteral("EdDescrAnexo"), 250);
    m_tipoAnexo = new QComboBox(this);
    m_tipoAnexo->setObjectName(QStringLiteral("CbTipoAnexo"));
    m_tipoAnexo->setProperty("dbaware", true);
    // Each item carries the stored code as its data; mostrarAtual finds it with findData and
    // lerCampos writes it back.
    for (const auto& t : maintenance::tiposLeisDiversas())
        m_tipoAnexo->addItem(t.nome, t.codigo);
    m_modulo = new QComboBox(this);
    m_modulo->setObjectName(QStringLiteral("CbModulo"));
    m_modulo->setProperty("dbaware", true);
    for (const auto& e : maintenance::escoposLeisDiversas())
        m_modulo->addItem(e.nome, e.codigo);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Lei/Ato"), m_lei);
    form->addRow(QStringLiteral("Data da Lei/Ato"), m_dtLei);
    form->addRow(QStringLiteral("Data Envio Legisl."), m_dtEnvio);
    form->addRow(QStringLiteral("Data Aprov.Legisl."), m_dtAprov);
    form->addRow(QStringLiteral("Data de Publicação"), m_dtPub);
    form->addRow(QStringLiteral("Veículo de Publicação"), m_veicPub);
    form->addRow(QStringLiteral("Justificativa"), m_justifica);
    form->addRow(QStringLiteral("Ano Inicial"), m_anoIni);
    form->addRow(QStringLiteral("Descrição do Anexo da Lei/Ato"), m_descrAnexo);
    form->addRow(QStringLiteral("Tipo de Documento"), m_tipoAnexo);
    form->addRow(QStringLiteral("Tipos de Escopo"), m_modulo);

    // autoDefault is off so that Enter in a field does not press one of the dialog's buttons.
    auto botao = [this](const QString& nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        return b;
    };
    auto* primeiro = botao(QStringLiteral("BtnPrimeiro"), QStringLiteral("|<"));
    auto* anterior = botao(QStringLiteral("BtnAnterior"), QStringLiteral("<"));
    auto* proximo = botao(QStringLiteral("BtnProximo"), QStringLiteral(">"));
    auto* ultimo = botao(QStringLiteral("BtnUltimo"), QStringLiteral(">|"));
    primeiro->setToolTip(QStringLiteral("Primeiro"));
    anterior->setToolTip(QStringLiteral("Anterior"));
    proximo->setToolTip(QStringLiteral("Próximo"));
    ultimo->setToolTip(QStringLiteral("Último"));
    m_posicao = new QLabel(this);
    m_posicao->setObjectName(QStringLiteral("LblPosicao"));
    auto* nav = new QHBoxLayout;
    for (QPushButton* b : {primeiro, anterior, proximo, ultimo}) {
        b->setMaximumWidth(40);
        nav->addWidget(b);
    }
    nav->addWidget(m_posicao);
    nav->addStretch(1);

    auto* incluir = botao(QStringLiteral("BtnIncluir"), QStringLiteral("&Incluir"));
    auto* alterar = botao(QStringLiteral("BtnAlterar"), QStringLiteral("&Alterar"));
    auto* excluir = botao(QStringLiteral("BtnExcluir"), QStringLiteral("&Excluir"));
    auto* impLei = botao(QStringLiteral("BtnImpLei"), QStringLiteral("I&mp. Lei"));
    auto* confirmar = botao(QStringLiteral("BtnOk"), QStringLiteral("&Confirmar"));
    m_fechar = botao(QStringLiteral("BtnFechar"), QStringLiteral("Fecha&r"));
    auto* rodape = new QHBoxLayout;
    for (QPushButton* b : {incluir, alterar, excluir, impLei})
        rodape->addWidget(b);
    rodape->addStretch(1);
    rodape->addWidget(confirmar);
    rodape->addWidget(m_fechar);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(nav);
    lay->addLayout(form, 1);
    lay->addLayout(rodape);

    connect(primeiro, &QPushButton::clicked, this, &TFrmLeisDiversas::primeiro);
    connect(anterior, &QPushButton::clicked, this, &TFrmLeisDiversas::anterior);
    connect(proximo, &QPushButton::clicked, this, &TFrmLeisDiversas::proximo);
    connect(ultimo, &QPushButton::clicked, this, &TFrmLeisDiversas::ultimo);
    connect(incluir, &QPushButton::clicked, this, &TFrmLeisDiversas::incluir);
    connect(alterar, &QPushButton::clicked, this, &TFrmLeisDiversas::alterar);
    connect(excluir, &QPushButton::clicked, this, &TFrmLeisDiversas::excluir);
    connect(confirmar, &QPushButton::clicked, this, &TFrmLeisDiversas::confirmar);
    connect(m_fechar, &QPushButton::clicked, this, &TFrmLeisDiversas::fecharOuCancelar);
    // "I&mp. Lei" has no action of its own: it says so rather than nothing.
    connect(impLei, &QPushButton::clicked, this, [this] {
        mostrar(this, tituloAplicacao(),
                QStringLiteral("A importação de leis ainda não está disponível nesta versão.\n"
                               "Cadastre a lei com \"Incluir\"."),
                Icone::Informacao);
    });
}

// Reloads the whole list, then chooses the record to show: the one whose CODLEI equals codlei when
// a code is given and found, otherwise the position held before, clamped into the new size. For
// example, after deleting the last of 5 records m_atual is 4 and the list has 4, so it becomes 3.
// A read error shows the message and leaves an empty list with m_atual -1.
void TFrmLeisDiversas::recarregar(std::optional<int> codlei)
{
    try {
        m_leis = maintenance::listarLeisDiversas(m_dm.conexao());
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
        m_leis.clear();
    }
    // If no record has this code, m_atual keeps its previous value and is only clamped below.
    if (codlei) {
        for (size_t i = 0; i < m_leis.size(); ++i)
            if (m_leis[i].CODLEI == codlei)
                m_atual = int(i);
    }
    if (m_leis.empty())
        m_atual = -1;
    else
        m_atual = std::clamp(m_atual < 0 ? 0 : m_atual, 0, int(m_leis.size()) - 1);
    mostrarAtual();
}

void TFrmLeisDiversas::mostrarAtual()
{
    // A default record is shown when nothing is selected, which lets incluir clear every field
    // through this same method.
    const LeiDiversa vazio;
    const LeiDiversa& l = m_atual >= 0 ? m_leis[size_t(m_atual)] : vazio;
    auto data = [](QLineEdit* e, const QDate& d) { e->setText(d.isValid() ? d.toString(kFormatoData) : QString()); };
    m_lei->setText(l.LEI);
    data(m_dtLei, l.DTLEI);
    data(m_dtEnvio, l.DTENVIO);
    data(m_dtAprov, l.DTAPROV);
    data(m_dtPub, l.DTPUB);
    m_veicPub->setText(l.VEICPUB);
    m_justifica->setPlainText(l.JUSTIFICA);
    m_anoIni->setText(l.ANOINI ? QString::number(*l.ANOINI) : QString());
    m_descrAnexo->setText(l.DESCR_ANEXO);
    // Codes are trimmed before the lookup. A code missing from the list gives findData -1, which
    // leaves the combo with no current item.
    m_tipoAnexo->setCurrentIndex(m_tipoAnexo->findData(l.TIPO_ANEXO.trimmed()));
    m_modulo->setCurrentIndex(m_modulo->findData(l.MODULO.trimmed()));
    // The position is one-based, e.g. "3 / 10", and blank when the list is empty.
    m_posicao->setText(m_atual >= 0 ? QStringLiteral("%1 / %2").arg(m_atual + 1).arg(m_leis.size()) : QString());
}

// Clears both edit flags and calls desabilita on the dialog, then enables the close button again
// so that it stays usable and labelled for closing.
void TFrmLeisDiversas::modoVisao()
{
    m_editando = false;
    m_novo = false;
    desabilita(this);
    m_fechar->setEnabled(true);
    m_fechar->setText(QStringLiteral("Fecha&r"));
}

// The counterpart of modoVisao: the same button is now labelled to cancel, and fecharOuCancelar
// picks the action from m_editando.
void TFrmLeisDiversas::modoEdicao()
{
    m_editando = true;
    abilita(this);
    m_fechar->setEnabled(true);
    m_fechar->setText(QStringLiteral("Cancela&r"));
    m_lei->setFocus();
}

void TFrmLeisDiversas::primeiro()
{
    if (m_editando || m_leis.empty())
        return;
    m_atual = 0;
    mostrarAtual();
}

void TFrmLeisDiversas::anterior()
{
    // m_atual <= 0 covers both the first record and the empty list, where it is -1.
    if (m_editando || m_atual <= 0)
        return;
    --m_atual;
    mostrarAtual();
}

void TFrmLeisDiversas::proximo()
{
    // With an empty list m_atual is -1 and the size is 0, so the test 0 >= 0 stops the move.
    if (m_editando || m_atual + 1 >= int(m_leis.size()))
        return;
    ++m_atual;
    mostrarAtual();
}

void TFrmLeisDiversas::ultimo()
{
    if (m_editando || m_leis.empty())
        return;
    m_atual = int(m_leis.size()) - 1;
    mostrarAtual();
}

// Clears the fields by setting m_atual to -1 for the redraw, then restores it so that a cancel
// shows the record seen before. m_novo tells lerCampos to start from an empty record.
void TFrmLeisDiversas::incluir()
{
    if (m_editando)
        return;
    modoEdicao();
    m_novo = true;
    const int guardado = m_atual;
    m_atual = -1;
    mostrarAtual(); // blank fields
    m_atual = guardado;
    m_posicao->setText(QString());
}

void TFrmLeisDiversas::alterar()
{
    if (m_editando)
        return;
    if (m_leis.empty()) {
        mostrar(this, kAtencao, QStringLiteral("Não há Registros para Alterar!"), Icone::Aviso);
        return;
    }
    // m_novo false makes lerCampos start from a copy of the shown record.
    modoEdicao();
    m_novo = false;
}

// Builds the record to save from the fields. When altering it starts from a copy of the current
// record, so members with no field, such as CODLEI, are kept; when including it starts from a
// default record. The year is checked before the dates, and the dates in form order. The first
// problem is shown, its field gets focus and nothing is returned.
std::optional<LeiDiversa> TFrmLeisDiversas::lerCampos()
{
    LeiDiversa l;
    if (!m_novo && m_atual >= 0)
        l = m_leis[size_t(m_atual)];
    else
        l = LeiDiversa{};
    l.LEI = m_lei->text().trimmed();
    l.VEICPUB = m_veicPub->text().trimmed();
    l.JUSTIFICA = m_justifica->toPlainText();
    l.DESCR_ANEXO = m_descrAnexo->text().trimmed();
    const QString ano = m_anoIni->text().trimmed();
    if (const QString p = maintenance::problemaInteiro(QStringLiteral("Ano Inicial"), ano); !p.isEmpty()) {
        mostrar(this, QStringLiteral("Atenção"), p, Icone::Aviso);
        m_anoIni->setFocus();
        return std::nullopt;
    }
    // An empty year is stored as no value rather than as zero.
    l.ANOINI = ano.isEmpty() ? std::nullopt : std::optional<int>(ano.toInt());
    // A code the lists do not know is kept as stored.
    if (m_tipoAnexo->currentIndex() >= 0)
        l.TIPO_ANEXO = m_tipoAnexo->currentData().toString();
    if (m_modulo->currentIndex() >= 0)
        l.MODULO = m_modulo->currentData().toString();
    // Each date field is paired with the record member it fills and the label used in its
    // messages.
    const std::tuple<QLineEdit*, QDate*, QString> datas[] = {
        {m_dtLei, &l.DTLEI, QStringLiteral("Data da Lei/Ato")},
        {m_dtEnvio, &l.DTENVIO, QStringLiteral("Data Envio Legisl.")},
        {m_dtAprov, &l.DTAPROV, QStringLiteral("Data Aprov.Legisl.")},
        {m_dtPub, &l.DTPUB, QStringLiteral("Data de Publicação")}};
    for (const auto& [campo, destino, rotulo] : datas) {
        // A blank field clears the date instead of being reported as invalid.
        if (dataEmBranco(campo->text())) {
            *destino = QDate();
            continue;
        }
        if (const QString p = maintenance::problemaData(rotulo, campo->text()); !p.isEmpty()) {
            mostrar(this, QStringLiteral("Atenção"), p, Icone::Aviso);
            campo->setFocus();
            return std::nullopt;
        }
        *destino = maintenance::dataDigitada(campo->text());
    }
    return l;
}

// Saves the record being edited. A field problem stops it with lerCampos's message, a missing
// required value with the text of validarLeiDiversa, and a write error with the database message
// followed by a generic one. Each failure stays in edit mode and returns false. On success it
// returns to view mode and reloads the list.
bool TFrmLeisDiversas::confirmar()
{
    if (!m_editando)
        return false;
    const auto lei = lerCampos();
    if (!lei)
        return false;
    const QString falta = maintenance::validarLeiDiversa(*lei);
    if (!falta.isEmpty()) {
        mostrar(this, QStringLiteral("Campo Vazio"), falta, Icone::Aviso);
        // Focus goes to the first field that can cause the complaint: the law number, then its
        // date, and otherwise the justification.
        if (lei->LEI.isEmpty())
            m_lei->setFocus();
        else if (!lei->DTLEI.isValid())
            m_dtLei->setFocus();
        else
            m_justifica->setFocus();
        return false;
    }
    LeiDiversa gravada;
    try {
        gravada = maintenance::gravarLeiDiversa(m_dm.conexao(), *lei);
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
        mostrar(this, QStringLiteral("Erro"), QStringLiteral("Erro ao Gravar o Registro!"), Icone::Erro);
        return false;
    }
    modoVisao();
    // Reloading by the CODLEI that the save returned shows the new or changed record wherever it
    // falls in the reloaded list.
    recarregar(gravada.CODLEI);
    return true;
}

// Discards the typed values by showing m_atual's record again, which incluir left unchanged.
void TFrmLeisDiversas::cancelar()
{
    if (!m_editando)
        return;
    modoVisao();
    mostrarAtual();
}

// One button serves both actions: it cancels an edit, and it closes the dialog only in view mode.
void TFrmLeisDiversas::fecharOuCancelar()
{
    if (m_editando)
        cancelar();
    else
        QDialog::reject();
}

// Escape and closing the window both reach reject, so they too cancel an edit first instead of
// closing over values not yet saved.
void TFrmLeisDiversas::reject()
{
    fecharOuCancelar();
}

void TFrmLeisDiversas::excluir()
{
    if (m_editando)
        return;
    if (m_leis.empty()) {
        mostrar(this, kAtencao, QStringLiteral("Não há Registros para Excluir!"), Icone::Aviso);
        return;
    }
    if (!perguntar(this, QStringLiteral("Excluir"), QStringLiteral("Deseja realmente Excluir o Registro?"), false))
        return;
    try {
        // Deletes by the shown record's code. The reload that follows seeks no code, so the
        // position is clamped to a neighbouring record.
        maintenance::excluirLeiDiversa(m_dm.conexao(), *m_leis[size_t(m_atual)].CODLEI);
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
        mostrar(this, QStringLiteral("Erro"), QStringLiteral("Erro ao Excluir o Registro!"), Icone::Erro);
        return;
    }
    recarregar(std::nullopt);
}

} // namespace vestra::ui
