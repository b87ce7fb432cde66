def recipes(): return []
