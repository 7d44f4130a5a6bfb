-- SPDX-License-Identifier: GPL-3.0-or-later
-- PostgreSQL's own rate beside the board's: one row a transaction, committed (fsync) alone.
INSERT INTO bench_one_line (client, lap) VALUES (:client_id, :client_id + 1000);
