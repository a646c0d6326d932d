def summarize(rows):
    # TODO tidy this up
    total = 0
    for row in rows:
        total += row
    return total


def placeholder():
    pass
