/*
 * Fills the live database part by part, then resets the common events.
 */
#include "templates/TemplateDatabase.h"

#include "data/LD_CmnEvent.h"

void FillTemplateDatabase() {
    FillTemplateElements();
    FillTemplateParty();
    FillTemplateEnemies();
    FillTemplateTileSets();
    FillTemplateSystem();
    VekCommonEvent->ResetCount(1);
}
