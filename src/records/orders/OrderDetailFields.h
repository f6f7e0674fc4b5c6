#pragma once

#include "records/RecordWizard.h"

#include <vector>

// The fields of an order's details, as the four detail wizards show them and
// the order wizard's detail pages (disabled).
std::vector<WizardField> orderFileFields();
std::vector<WizardField> orderTranslatorFields();
std::vector<WizardField> orderNotaryFields();
std::vector<WizardField> orderExtraCostFields();
