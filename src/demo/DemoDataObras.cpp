// Demo data: public works and their detail rows.
#include "demo/DemoBuilder.h"

#include "db/Attachment.h"
#include "db/Statement.h"
#include "db/Transaction.h"

namespace vestra::demo {

void fillObras(db::Attachment& att, int ano, int escala)
{
    (void)att;
    (void)ano;
    (void)escala;
}

} // namespace vestra::demo
