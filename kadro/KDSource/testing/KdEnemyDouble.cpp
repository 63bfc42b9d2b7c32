/*
 * Builds the test enemy from its actor file and enables it.
 */
#include "KdEnemyDouble.h"

CKdEnemyDouble::CKdEnemyDouble(const std::string& a_Name, const std::string& a_ActorFileName)
    : CZephActor(a_Name, a_ActorFileName)
{
    SetEnabled(true);
}
