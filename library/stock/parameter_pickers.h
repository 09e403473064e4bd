// library/stock/parameter_pickers.h
#pragma once

// Gives the system data module's parameter pickers the warehouse list (default warehouses and the like). A
// program calls it once at start-up, before the parameter window opens.
void RejestrujListeMagazynowDlaParametrow();
