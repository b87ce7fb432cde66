def pictures(): return []
def manifest(): return "{}"
