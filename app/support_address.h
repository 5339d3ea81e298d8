#pragma once

#include <QString>

// The page that the support button opens; set when building (TUNARA_SUPPORT_URL).
QString SupportAddress();

// The address as the button shows it: without the scheme.
QString SupportAddressShortForm();
