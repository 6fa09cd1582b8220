/*
 * Holds the desktop program's help as a function-local static, built on the first call and
 * returned by reference for the rest of the process, so the program's help and the man page
 * generator read the same text and options.
 */
#include "ajuda/Ajuda.h"

namespace vestra::ajuda {

const Ajuda& ajudaVestra()
{
    static const Ajuda a{
        "vestra",
        "gera a remessa do SIM-AM a partir da base de dados da contabilidade (programa de janelas)",
        "[--ini KOVA.INI]",
        "Abre a janela principal do Vestra: o gerador de arquivos, o gerador diário, a atualização de sequências, "
        "a verificação de inconsistências, os logs de erros e as janelas de manutenção.\n\n"
        "Sem --ini, o programa lê o KOVA.INI da sua própria pasta (ou a cópia do usuário quando TERMINAL_SERVICES=S). "
        "Para uso em lote, sem janelas, veja vestra-cli(1).",
        {
            {"--ini", "KOVA.INI", "arquivo de configuração a usar (padrão: o KOVA.INI da pasta do programa)"},
            {"--version", nullptr, "mostra a versão e termina"},
        },
        "vestra --ini /home/contabil/KOVA_8/KOVA.INI",
    };
    return a;
}

} // namespace vestra::ajuda
