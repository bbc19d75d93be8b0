#pragma once
// Registers every content asset type of the balance with the asset loader; called once at start-up.

namespace Tarvik::GameBalance {

void RegisterBalanceTypes();

}  // namespace Tarvik::GameBalance
