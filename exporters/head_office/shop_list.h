// exporters/head_office/shop_list.h
#pragma once

#include "exporters/head_office/head_office_configuration.h"

#include <vector>

class TDmORXWDWykazy;

// The shops of the head office that the connected user may see: the contractor list of kind 6, sorted by name,
// with the list's own rules (active contractors; natural persons only for a user with right 268; a caretaker
// only the shops in care). A database failure raises.
std::vector<morvan::TShopEntry> ReadShops(TDmORXWDWykazy* wykazy);
