/*
 * Reports faults in authored fields to the debug log and corrects nothing: apart from the result
 * of CheckReference, a caller learns of no fault and carries on with the values it has.
 */
#include "mechanics/MechanicsRules.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/object.h"

namespace fh {

void ReportField(const Component& c, const char* field, const std::string& problem) {
    Debug::Log(std::string(c.ClassName()) + " on '" + c.name() + "': field '" + field + "' " + problem);
}

void CheckBounds(const Component& c, const char* loName, float lo, const char* hiName, float hi) {
    if (!std::isfinite(lo)) ReportField(c, loName, "is not a finite number.");
    if (!std::isfinite(hi)) ReportField(c, hiName, "is not a finite number.");
    // Equal bounds pass. A NaN fails this comparison too, so only the finite checks above report
    // it.
    if (lo > hi)
        ReportField(c, loName, "(" + std::to_string(lo) + ") is above '" + hiName + "' (" + std::to_string(hi) +
                                   "); the piece will stick at its bounds.");
}

bool CheckReference(const Component& c, const char* field, const GameObject* ref) {
    if (ref) return true;
    ReportField(c, field, "is empty; that part of the piece does nothing.");
    return false;
}

}  // namespace fh
