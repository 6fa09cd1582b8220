/*
 * Builds the remessa status board for a year. For each entity it makes one row per period (opening
 * "00", months "01" to "12", closing "13") and one row per daily range found in the history file.
 * Each row joins the history records with the entity's ledger lock and the sequence control table.
 * montarSituacao fills the QuadroSituacao, and celulasSituacao turns a row into the cells that the
 * text and CSV renderers share; situacaoEmJson writes raw fields instead. With detalhe, rows whose
 * generation had errors also get a "corrigir primeiro" list read from the copies of the module
 * logs.
 */
#include "remessa/Situacao.h"

#include "db/Statement.h"
#include "db/Transaction.h"
#include "remessa/Pacote.h"
#include "sequences/Trava.h"
#include "shell/DataModule.h"
#include "validation/LogFile.h"
#include "validation/LogModule.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <map>
#include <set>

namespace vestra::remessa {

namespace {

const QString kDataHora = QStringLiteral("dd/MM/yyyy HH:mm");
const QString kNaoEntregavel = QStringLiteral("Entidade não possui Código do Órgão do TCE cadastrado no sistema");

// The kind of remessa whose generation fills a period's row.
QString remessaDoPeriodo(const QString& periodo)
{
    // Returns the name of the remessa kind, not the enum, because generation records are matched
    // by comparing this text with RegistroHistorico::remessa.
    if (periodo == QStringLiteral("00"))
        return nomeRemessa(Remessa::Abertura);
    if (periodo == QStringLiteral("13"))
        return nomeRemessa(Remessa::Encerramento);
    return nomeRemessa(Remessa::Mensal);
}

// The month that a lock or a folder stands for: January for the opening,
// December for the closing.
QString mesDoPeriodo(const QString& periodo)
{
    // Used both for the lock comparison and for the log folder. Because "00" reads as "01", the
    // opening row counts as locked as soon as January is locked.
    if (periodo == QStringLiteral("00"))
        return QStringLiteral("01");
    if (periodo == QStringLiteral("13"))
        return QStringLiteral("12");
    return periodo;
}

StatusSituacao statusDaGeracao(const RegistroHistorico& g)
{
    // Any outcome other than Sucesso reads as GeradoComErros. Refused records never get here,
    // because preencher skips them.
    return g.desfecho == Desfecho::Sucesso ? StatusSituacao::Gerado : StatusSituacao::GeradoComErros;
}

QString celulaGeracao(const std::optional<RegistroHistorico>& g)
{
    return g ? g->quando.toString(kDataHora) : QString();
}

QString celulaResultado(const std::optional<RegistroHistorico>& r)
{
    return r ? palavraDesfecho(r->desfecho) : QString();
}

QJsonObject jsonRegistro(const RegistroHistorico& r)
{
    // Goes through registroEmJson's bytes so that the JSON board carries the same fields as the
    // history file.
    return QJsonDocument::fromJson(registroEmJson(r)).object();
}

} // namespace

QString textoStatus(StatusSituacao s)
{
    switch (s) {
    case StatusSituacao::Pendente: return QStringLiteral("Pendente");
    case StatusSituacao::GeradoComErros: return QStringLiteral("Gerado com erros");
    case StatusSituacao::Gerado: return QStringLiteral("Gerado");
    case StatusSituacao::Empacotado: return QStringLiteral("Empacotado");
    case StatusSituacao::NaoEntregavel: return QStringLiteral("Não entregável");
    }
    return {};
}

QString LinhaSituacao::pastaLogs() const
{
    // An empty result means there are no logs to read; corrigirPrimeiro then returns nothing.
    if (!geracao || geracao->pasta.isEmpty())
        return {};
    if (diario)
        return pastaCopiasLogDiario(QDir::fromNativeSeparators(geracao->pasta), de, ate);
    // Derives the kind from the period the same way remessaDoPeriodo does. For example, "13" gives
    // Encerramento with month "12".
    const Remessa r = periodo == QStringLiteral("00") ? Remessa::Abertura
        : periodo == QStringLiteral("13")             ? Remessa::Encerramento
                                                      : Remessa::Mensal;
    return pastaCopiasLog(QDir::fromNativeSeparators(geracao->pasta), r, mesDoPeriodo(periodo));
}

std::vector<ItemCorrigir> corrigirPrimeiro(const LinhaSituacao& linha, QStringList* avisos)
{
    std::vector<ItemCorrigir> out;
    const QString pasta = linha.pastaLogs();
    if (pasta.isEmpty())
        return out;
    // Modules are visited in logModules order, and a module without a log file in the folder is
    // skipped. Within a module, the items keep resumirLog's order.
    for (const validation::LogModuleInfo& m : validation::logModules()) {
        const QString caminho = validation::logFilePath(pasta, m.module);
        if (!QFileInfo::exists(caminho))
            continue;
        try {
            // Most frequent first within the module.
            for (const validation::ItemResumo& i : validation::resumirLog(validation::loadLogFile(caminho)))
                out.push_back({m.code, i});
        } catch (const validation::LogFileError& e) {
            // A log that fails to load adds its message as a warning (when avisos is given) and is
            // skipped, so one bad file does not hide the other modules.
            if (avisos)
                *avisos << e.message();
        }
    }
    return out;
}

QuadroSituacao montarSituacao(shell::DataModule& dm, const QString& anoPedido, int empresa, bool detalhe)
{
    QuadroSituacao q;
    // The database's own year is the first four characters of mexer; with no year requested, the
    // board shows that year.
    const QString exercicio = dm.cliente().mexer.trimmed().left(4);
    q.ano = anoPedido.isEmpty() ? exercicio : anoPedido;
    // The lock and the sequence control describe the year of this database.
    const bool anoDaBase = q.ano == exercicio;

    std::vector<shell::Entidade> entidades = dm.entidades();
    std::map<int, QDate> travas;
    for (const sequences::TravaEntidade& t : sequences::listarTravas(dm.conexao()))
        travas[t.empresa] = t.travaDiario;
    std::set<std::pair<QString, QString>> sequenciasFeitas; // (idpessoa, mes)
    // The lock and sequence columns are filled only for the database's own year. For any other
    // year, the Sequências and Travado cells stay empty.
    if (anoDaBase) {
        db::Transaction tra(dm.conexao(), db::Transaction::Mode::ReadOnly);
        for (const db::Row& r : db::queryAll(dm.conexao(), tra,
                                             QStringLiteral("SELECT DISTINCT IDPESSOA, MES FROM PR_SEQGERENCIA WHERE ANO = ?"),
                                             {q.ano}))
            sequenciasFeitas.insert({r.text(0).trimmed(), r.text(1).trimmed()});
    }

    // Problems reading the history file become warnings on the board, not a failure.
    const LeituraHistorico historico = lerHistorico(caminhoHistorico(dm.varLocalServidor(), q.ano));
    q.avisos << historico.problemas;

    // Gives 14 period rows per entity, in the order "00", "01" to "12", "13".
    QStringList periodos{QStringLiteral("00")};
    for (int m = 1; m <= 12; ++m)
        periodos << QStringLiteral("%1").arg(m, 2, 10, QChar('0'));
    periodos << QStringLiteral("13");

    for (const shell::Entidade& e : entidades) {
        // Only an empresa above zero filters the board to one entity; zero or a negative code
        // shows every entity.
        if (empresa > 0 && e.empresa != empresa)
            continue;
        // An entity without codaudesp gets a single NaoEntregavel row and no period or daily rows.
        if (e.codaudesp.trimmed().isEmpty()) {
            LinhaSituacao l;
            l.empresa = e.empresa;
            l.nomeEntidade = e.nome.trimmed();
            l.status = StatusSituacao::NaoEntregavel;
            l.motivo = kNaoEntregavel;
            q.linhas.push_back(l);
            continue;
        }
        const QString idpessoa = e.codaudesp.trimmed();
        const QString mesTrava = anoDaBase ? sequences::mesDaTrava(travas[e.empresa], q.ano.toInt()) : QString();
        // The records of this entity, in file order (= time order).
        std::vector<const RegistroHistorico*> meus;
        // These pointers are into historico.registros, which is not changed while the board is
        // built, so they stay valid.
        for (const RegistroHistorico& r : historico.registros)
            if (r.empresa == e.empresa)
                meus.push_back(&r);

        // Shared by period and daily rows. daLinha picks the generation records and
        // verificacaoDaLinha the verification records; for each, the last matching record that was
        // not refused wins.
        auto preencher = [&](LinhaSituacao& l, auto&& daLinha, auto&& verificacaoDaLinha) {
            // The history is in the order the runs ended: a package counts
            // when it comes after the period's last generation.
            size_t ultima = 0;
            for (size_t i = 0; i < meus.size(); ++i) {
                if (meus[i]->desfecho == Desfecho::Recusado)
                    continue; // wrote nothing
                if (daLinha(*meus[i])) {
                    l.geracao = *meus[i];
                    ultima = i;
                }
            }
            // The last matching verification is taken wherever it falls, even before the last
            // generation.
            for (const RegistroHistorico* r : meus)
                if (verificacaoDaLinha(*r) && r->desfecho != Desfecho::Recusado)
                    l.verificacao = *r;
            // With no generation the row is Pendente, although a verification found above is still
            // shown.
            if (!l.geracao) {
                l.status = StatusSituacao::Pendente;
                return;
            }
            l.status = statusDaGeracao(*l.geracao);
            // Daily rows never reach Empacotado.
            if (l.diario)
                return;
            // Only packages after the last generation count. For records [Gerar 01 at 0, Pacote 01
            // at 1, Gerar 01 at 2], ultima is 2, the package is ignored and the status stays the
            // generation's. A package counts only when its period and kind match and it ended
            // Sucesso or ComErros; the last such package wins.
            for (size_t i = ultima + 1; i < meus.size(); ++i) {
                const RegistroHistorico* r = meus[i];
                if (r->tipo == TipoRegistro::Pacote && r->periodo == l.periodo && r->remessa == l.geracao->remessa
                    && (r->desfecho == Desfecho::Sucesso || r->desfecho == Desfecho::ComErros))
                    l.pacote = *r;
            }
            if (l.pacote)
                l.status = StatusSituacao::Empacotado;
        };

        for (const QString& periodo : periodos) {
            LinhaSituacao l;
            l.empresa = e.empresa;
            l.nomeEntidade = e.nome.trimmed();
            l.idpessoa = idpessoa;
            l.periodo = periodo;
            if (anoDaBase) {
                // Looks up the period text as it stands, not mesDoPeriodo, so "00" and "13" match
                // only rows stored with those MES values.
                l.sequencias = sequenciasFeitas.count({idpessoa, periodo}) ? QStringLiteral("Sim") : QStringLiteral("Não");
                // This compares two-digit strings. With mesTrava "03", periods "00" to "03" read
                // Sim and "04" onward read Não. An empty mesTrava makes every period Não.
                l.travado = mesDoPeriodo(periodo) <= mesTrava ? QStringLiteral("Sim") : QStringLiteral("Não");
            }
            const QString remessa = remessaDoPeriodo(periodo);
            preencher(
                l,
                [&](const RegistroHistorico& r) {
                    // A record with the right period but a different kind (for example, a reenvio)
                    // does not fill the row.
                    return r.tipo == TipoRegistro::Gerar && r.periodo == periodo && r.remessa == remessa;
                },
                [&](const RegistroHistorico& r) { return r.tipo == TipoRegistro::Verificar && r.periodo == periodo; });
            q.linhas.push_back(std::move(l));
        }

        // The daily ranges generated, in the order first generated.
        std::vector<std::pair<QDate, QDate>> faixas;
        // Ranges are deduplicated on the exact (de, ate) pair, keeping first-seen order; records
        // without a valid start date are skipped.
        for (const RegistroHistorico* r : meus)
            if (r->tipo == TipoRegistro::Diario && r->desfecho != Desfecho::Recusado && r->de.isValid()
                && std::find(faixas.begin(), faixas.end(), std::make_pair(r->de, r->ate)) == faixas.end())
                faixas.push_back({r->de, r->ate});
        for (const auto& [de, ate] : faixas) {
            LinhaSituacao l;
            l.empresa = e.empresa;
            l.nomeEntidade = e.nome.trimmed();
            l.idpessoa = idpessoa;
            l.diario = true;
            l.de = de;
            l.ate = ate;
            // For example, 01/03 to 15/03 gives the label "01/03 a 15/03".
            l.periodo = de.toString(QStringLiteral("dd/MM")) + QStringLiteral(" a ") + ate.toString(QStringLiteral("dd/MM"));
            preencher(
                l,
                [&](const RegistroHistorico& r) { return r.tipo == TipoRegistro::Diario && r.de == de && r.ate == ate; },
                [](const RegistroHistorico&) { return false; });
            q.linhas.push_back(std::move(l));
        }
    }
    // The log files are read only in detail mode, and only for rows whose generation counted
    // errors; their warnings join q.avisos.
    if (detalhe)
        for (LinhaSituacao& l : q.linhas)
            if (l.geracao && l.geracao->totalErros() > 0)
                l.corrigir = corrigirPrimeiro(l, &q.avisos);
    return q;
}

QStringList colunasSituacao()
{
    return {QStringLiteral("Entidade"),  QStringLiteral("Período"),    QStringLiteral("Sequências"),
            QStringLiteral("Travado"),   QStringLiteral("Gerado em"),  QStringLiteral("Geração"),
            QStringLiteral("Arquivos"),  QStringLiteral("Erros"),      QStringLiteral("Verificado em"),
            QStringLiteral("Verificação"), QStringLiteral("Empacotado em"), QStringLiteral("Pacote"),
            QStringLiteral("Situação")};
}

QStringList celulasSituacao(const LinhaSituacao& l)
{
    // For example, entity 7 becomes "007".
    const QString entidade = QStringLiteral("%1").arg(l.empresa, 3, 10, QChar('0'));
    // Keeps the 13 columns of colunasSituacao, with only the entity and the status filled; the
    // reason goes after the status word.
    if (l.status == StatusSituacao::NaoEntregavel)
        return {entidade, QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                QString(), QString(), QString(), textoStatus(l.status) + QStringLiteral(": ") + l.motivo};
    QString verificacao;
    // A verification with errors shows its count, as in "5 erro(s)"; any other outcome shows its
    // word.
    if (l.verificacao)
        verificacao = l.verificacao->desfecho == Desfecho::ComErros
            ? QStringLiteral("%1 erro(s)").arg(l.verificacao->totalErros())
            : palavraDesfecho(l.verificacao->desfecho);
    // The order here must match colunasSituacao, because the text and CSV renderers pair cells
    // with headers by position.
    return {entidade,
            l.periodo,
            l.sequencias,
            l.travado,
            celulaGeracao(l.geracao),
            celulaResultado(l.geracao),
            l.geracao ? QString::number(l.geracao->escritos) : QString(),
            l.geracao ? QString::number(l.geracao->totalErros()) : QString(),
            l.verificacao ? l.verificacao->quando.toString(kDataHora) : QString(),
            verificacao,
            l.pacote ? l.pacote->quando.toString(kDataHora) : QString(),
            l.pacote ? QFileInfo(QDir::fromNativeSeparators(l.pacote->pacote)).fileName() : QString(),
            textoStatus(l.status)};
}

QString situacaoEmTexto(const QuadroSituacao& q)
{
    const QStringList cab = colunasSituacao();
    std::vector<QStringList> linhas;
    for (const LinhaSituacao& l : q.linhas)
        linhas.push_back(celulasSituacao(l));
    // Each column's width is the widest of its header and its cells. The last column is left out,
    // because it is printed without padding.
    std::vector<int> larg(size_t(cab.size()));
    for (qsizetype c = 0; c < cab.size(); ++c)
        larg[size_t(c)] = int(cab[c].size());
    for (const QStringList& l : linhas)
        for (qsizetype c = 0; c + 1 < l.size(); ++c) // the last column is not padded
            larg[size_t(c)] = std::max(larg[size_t(c)], int(l[c].size()));
    auto linhaTexto = [&](const QStringList& l) {
        QString s;
        for (qsizetype c = 0; c < l.size(); ++c)
            s += c + 1 < l.size() ? l[c].leftJustified(larg[size_t(c)]) + QStringLiteral(" | ") : l[c];
        return s + u'\n';
    };
    QString out = QStringLiteral("Situação das Remessas - exercício %1\n").arg(q.ano) + linhaTexto(cab);
    for (const QStringList& l : linhas)
        out += linhaTexto(l);
    // The correction lists come after the table, one section per row that has items. The count is
    // right-aligned in six characters.
    for (const LinhaSituacao& l : q.linhas) {
        if (l.corrigir.empty())
            continue;
        out += QStringLiteral("\nCorrigir primeiro - entidade %1, período %2:\n").arg(l.empresa, 3, 10, QChar('0')).arg(l.periodo);
        for (const ItemCorrigir& i : l.corrigir)
            out += QStringLiteral("  %1 | %2 | %3 | %4 | %5\n")
                       .arg(i.modulo)
                       .arg(i.item.quantidade, 6)
                       .arg(i.item.arquivo, i.item.regra, i.item.tela);
    }
    // Warnings come last, one per line.
    for (const QString& a : q.avisos)
        out += QStringLiteral("Aviso: ") + a + u'\n';
    return out;
}

QString situacaoEmCsv(const QuadroSituacao& q)
{
    // A field containing ; " CR or LF is wrapped in quotes, with inner quotes doubled. For
    // example, a"b becomes "a""b".
    auto campo = [](QString v) {
        if (v.contains(u';') || v.contains(u'"') || v.contains(u'\n') || v.contains(u'\r'))
            v = u'"' + v.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
        return v;
    };
    // Semicolon separators and CRLF line ends. The header follows the column order of
    // colunasSituacao.
    QString out = QStringLiteral("ENTIDADE;PERIODO;SEQUENCIAS;TRAVADO;GERADO_EM;GERACAO;ARQUIVOS;ERROS;VERIFICADO_EM;"
                                 "VERIFICACAO;EMPACOTADO_EM;PACOTE;SITUACAO\r\n");
    for (const LinhaSituacao& l : q.linhas) {
        QStringList c;
        for (const QString& v : celulasSituacao(l))
            c << campo(v);
        out += c.join(u';') + QStringLiteral("\r\n");
    }
    return out;
}

QByteArray situacaoEmJson(const QuadroSituacao& q)
{
    QJsonArray linhas;
    for (const LinhaSituacao& l : q.linhas) {
        QJsonObject o;
        // The JSON form writes raw fields rather than the cells: the entity is a number, and
        // geracao, verificacao, pacote, motivo and corrigirPrimeiro appear only when present.
        o.insert(QStringLiteral("entidade"), l.empresa);
        o.insert(QStringLiteral("nome"), l.nomeEntidade);
        o.insert(QStringLiteral("idpessoa"), l.idpessoa);
        o.insert(QStringLiteral("periodo"), l.periodo);
        o.insert(QStringLiteral("diario"), l.diario);
        o.insert(QStringLiteral("situacao"), textoStatus(l.status));
        if (!l.motivo.isEmpty())
            o.insert(QStringLiteral("motivo"), l.motivo);
        o.insert(QStringLiteral("sequencias"), l.sequencias);
        o.insert(QStringLiteral("travado"), l.travado);
        if (l.geracao)
            o.insert(QStringLiteral("geracao"), jsonRegistro(*l.geracao));
        if (l.verificacao)
            o.insert(QStringLiteral("verificacao"), jsonRegistro(*l.verificacao));
        if (l.pacote)
            o.insert(QStringLiteral("pacote"), jsonRegistro(*l.pacote));
        if (!l.corrigir.empty()) {
            QJsonArray itens;
            for (const ItemCorrigir& i : l.corrigir)
                itens.append(QJsonObject{{QStringLiteral("modulo"), i.modulo},
                                         {QStringLiteral("arquivo"), i.item.arquivo},
                                         {QStringLiteral("regra"), i.item.regra},
                                         {QStringLiteral("quantidade"), i.item.quantidade},
                                         {QStringLiteral("resolver"), i.item.tela}});
            o.insert(QStringLiteral("corrigirPrimeiro"), itens);
        }
        linhas.append(o);
    }
    QJsonObject raiz{{QStringLiteral("exercicio"), q.ano}, {QStringLiteral("linhas"), linhas}};
    // The avisos key is added only when there are warnings.
    if (!q.avisos.isEmpty())
        raiz.insert(QStringLiteral("avisos"), QJsonArray::fromStringList(q.avisos));
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

} // namespace vestra::remessa
