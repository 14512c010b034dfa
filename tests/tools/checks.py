"""The tools tests' checker: check() notes a failed expectation and goes on, so one run reports them all;
summary() prints "N passed, M failed" and gives the exit status."""
failures = []
passed = [0]


def check(ok, what):
    if ok:
        passed[0] += 1
    else:
        failures.append(what)
        print('FAIL ' + what)


def summary():
    print(f'{passed[0]} passed, {len(failures)} failed')
    return 1 if failures else 0
