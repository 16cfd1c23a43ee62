"""Sums a .cpuprofile (load_bench.cjs --profile) by function: self time and total time, the
module's functions named from its symbol map.
  python3 bench/web/profile_top.py PROFILE [SYMBOL-MAP] [ROWS]"""
import collections
import json
import re
import sys

profile = json.load(open(sys.argv[1]))
names = {}
if len(sys.argv) > 2:
    for line in open(sys.argv[2], encoding='utf-8', errors='replace'):
        index, _, name = line.rstrip('\n').partition(':')
        names[index] = name
rows = int(sys.argv[3]) if len(sys.argv) > 3 else 30


def name_of(frame):
    n = frame['functionName'] or '(anonymous)'
    m = re.match(r'(?:\$?wasm-function\[|\$func)(\d+)\]?$', n)
    if m and m.group(1) in names:
        return names[m.group(1)]
    return n


nodes = {n['id']: n for n in profile['nodes']}
parent = {}
for n in profile['nodes']:
    for c in n.get('children', []):
        parent[c] = n['id']
# Each sample's time is the gap to the next one.
deltas = profile.get('timeDeltas', [])
samples = profile.get('samples', [])
weight = collections.Counter()
for i, s in enumerate(samples):
    weight[s] += deltas[i + 1] if i + 1 < len(deltas) else 0
self_t = collections.Counter()
total_t = collections.Counter()
for node_id, us in weight.items():
    self_t[name_of(nodes[node_id]['callFrame'])] += us
    seen = set()
    at = node_id
    while at is not None:
        n = name_of(nodes[at]['callFrame'])
        if n not in seen:
            total_t[n] += us
            seen.add(n)
        at = parent.get(at)
whole = sum(weight.values())
print(f'{whole / 1000:.0f} ms sampled')
print('self ms   total ms  function')
for n, us in self_t.most_common(rows):
    print(f'{us / 1000:8.1f} {total_t[n] / 1000:9.1f}  {n[:110]}')
print('--- by total')
for n, us in total_t.most_common(rows):
    print(f'{self_t[n] / 1000:8.1f} {us / 1000:9.1f}  {n[:110]}')
