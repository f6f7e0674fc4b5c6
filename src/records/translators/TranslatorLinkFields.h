#pragma once

#include "records/RecordWizard.h"

#include <vector>

// The fields of a translator's links, as the two link wizards show them and
// the translator wizard's detail pages (disabled).
std::vector<WizardField> translatorNotaryFields();
std::vector<WizardField> translatorLanguagePairFields();
