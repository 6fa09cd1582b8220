// Demo data: contracts, parties and addenda.
#include "demo/DemoBuilder.h"

#include "db/Attachment.h"
#include "db/Statement.h"
#include "db/Transaction.h"

namespace vestra::demo {

void fillContratos(db::Attachment& att, int ano, int escala)
{
    (void)att;
    (void)ano;
    (void)escala;
}

} // namespace vestra::demo
