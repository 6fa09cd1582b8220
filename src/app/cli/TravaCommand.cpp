/*
 * Lists or sets each entity's sequence-update lock, stored as a date in the lock table. Both
 * actions load every lock and the exercise year, taken from the first four characters of the
 * client's mexer field. listar prints each lock's date and month name. definir turns the month
 * into a lock date, lets decidirTrava choose to do nothing, write, or ask, and writes only when
 * allowed. Listing, no change and a saved lock return 0; a refusal or any error returns 2.
 */
#include "cli/TravaCommand.h"

#include "cli/Commands.h"
#include "sequences/Trava.h"
#include "shell/DataModule.h"

#include <QCommandLineParser>

namespace vestra::cli {

const ajuda::Ajuda ajudaTrava{
    "trava",
    "trava da atualização de sequências: listar | definir",
    "[--ini KOVA.INI] trava listar\n[--ini KOVA.INI] trava definir --entidade NNN --mes MM [--confirmar]",
    "A trava impede a atualização de sequências nos meses já entregues ao TCE: com a trava em MM, a atualização de "
    "sequências recusa MM e os meses anteriores.\n\n"
    "listar mostra a trava de cada entidade. definir muda a trava da entidade; 00 retira a trava. Pôr a trava, ou levá-la para "
    "um mês posterior, pede confirmação: sem --confirmar, o comando só avisa e nada grava.",
    {
        {"--entidade", "NNN", "definir: código local da entidade"},
        {"--mes", "MM", "definir: último mês travado, de 01 a 12; 00 retira a trava"},
        {"--confirmar", nullptr, "definir: grava mesmo quando a trava vai para um mês posterior"},
    },
    "vestra-cli --ini demo/KOVA.INI trava definir --entidade 001 --mes 01 --confirmar",
    {"listar", "definir"},
};


using namespace sequences;

int travaCommand(CliEnv& env)
{
    QCommandLineParser p;
    ajuda::declarar(p, ajudaTrava);
    const QString usage = QStringLiteral("Uso: vestra-cli [--ini CAMINHO] trava listar\n"
                                         "     vestra-cli [--ini CAMINHO] trava definir --entidade NNN --mes MM (00 = sem trava) [--confirmar]\n");
    // Exactly one positional argument is required, and it is the action.
    if (!p.parse(QStringList{QStringLiteral("trava")} + env.args) || p.positionalArguments().size() != 1) {
        if (!p.errorText().isEmpty())
            env.err << p.errorText() << "\n";
        env.err << usage;
        return 2;
    }
    const QString acao = p.positionalArguments().first();
    if (acao != QStringLiteral("listar") && acao != QStringLiteral("definir")) {
        env.err << usage;
        return 2;
    }
    if (!checkIni(env))
        return 2;
    shell::DataModule dm(env.iniPath);
    // toInt gives 0 when those four characters are not a number.
    const int ano = dm.cliente().mexer.trimmed().left(4).toInt();
    const std::vector<TravaEntidade> travas = listarTravas(dm.conexao());
    if (acao == QStringLiteral("listar")) {
        for (const TravaEntidade& t : travas) {
            // The stored date is turned back into a month code for this year, and that code
            // indexes the month names. An invalid date prints an empty date field.
            const QString mes = mesDaTrava(t.travaDiario, ano);
            env.out << QStringLiteral("%1 - ").arg(t.empresa, 3, 10, QChar('0')) << t.nome << " | Trava Diário: "
                    << (t.travaDiario.isValid() ? t.travaDiario.toString(QStringLiteral("dd/MM/yyyy")) : QString()) << " | "
                    << mesesTrava().value(mes.toInt()) << "\n";
        }
        return 0;
    }
    bool okEnt = false, okMes = false;
    const int empresa = p.value("entidade").toInt(&okEnt);
    const int mes = p.value("mes").toInt(&okMes);
    // definir needs both options. The month must be 0 to 12, where 0 clears the lock. The entity
    // is checked below against the loaded list rather than by range.
    if (!p.isSet("entidade") || !p.isSet("mes") || !okEnt || !okMes || mes < 0 || mes > 12) {
        env.err << "Entidade ou mês inválidos.\n" << usage;
        return 2;
    }
    // If an entity code appears twice, the last match is used. The pointer stays valid because
    // travas is not changed afterwards.
    const TravaEntidade* atual = nullptr;
    for (const TravaEntidade& t : travas)
        if (t.empresa == empresa)
            atual = &t;
    if (!atual) {
        env.err << "Aviso: Selecione uma entidade da lista para alterar a trava.\n";
        return 2;
    }
    // The month is padded to two digits before conversion, for example 3 becomes "03".
    const QDate nova = dataDaTrava(QStringLiteral("%1").arg(mes, 2, 10, QChar('0')), ano);
    // Nada exits 0 without writing. Perguntar writes only with --confirmar and otherwise prints
    // the question and exits 2. Gravar writes directly.
    switch (decidirTrava(atual->travaDiario, nova)) {
    case DecisaoTrava::Nada:
        return 0;
    case DecisaoTrava::Perguntar:
        if (!p.isSet("confirmar")) {
            env.err << "Aviso: " << perguntaTrava(nova, empresa) << "\n(use --confirmar para gravar)\n";
            return 2;
        }
        break;
    case DecisaoTrava::Gravar:
        break;
    }
    try {
        gravarTrava(dm.conexao(), empresa, nova);
    } catch (const std::exception&) {
        env.err << "Aviso: Erro ao tentar gravar\n";
        return 2;
    }
    env.out << "Aviso: Salvo com Sucesso\n";
    return 0;
}

} // namespace vestra::cli
