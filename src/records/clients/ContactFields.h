#pragma once

#include "records/RecordWizard.h"

#include <vector>

// The fields of a client's contact person, as the contact wizard shows them
// and the client wizard's contacts page (disabled).
std::vector<WizardField> contactFields();
