// Demo data: guidelines-law annexes, budget structure, forecasts and alterations.
#include "demo/DemoBuilder.h"

#include "db/Attachment.h"
#include "db/Statement.h"
#include "db/Transaction.h"

namespace vestra::demo {

void fillPlanejamentoLDO(db::Attachment& att, int ano, int escala)
{
    (void)att;
    (void)ano;
    (void)escala;
}

} // namespace vestra::demo
